// The committed instrument clips against the render list they were made from: no SoundFont is
// needed, only the files a launch reads.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/Wav.h"
#include "tests/support/TempDir.h"

namespace {

// One row of the render list, reduced to what the tests compare. For a drum, key is the number as
// listed and takes no part in the pitch check.
struct Listed {
    std::string clip;
    bool drum = false;
    int key = 0;
    int rate = 0;
};

// Turns a note name into its MIDI key number: A4 gives 12 * (4 + 1) + 9 = 69, and F#3 gives 12 * 4
// + 6 = 54. Only sharps are understood; a flat sign or an unknown letter throws.
int keyOf(const std::string& note) {
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                           {'G', 7}, {'A', 9}, {'B', 11}};
    int pitch = steps.at(note[0]);
    size_t i = 1;
    if (note[i] == '#') pitch += 1, ++i;
    return 12 * (std::stoi(note.substr(i)) + 1) + pitch;
}

std::vector<Listed> renderList() {
    std::ifstream in(std::filesystem::path(KIDSAPP_SOURCE_DIR) /
                     "tools/render_instruments/render_list.tsv");
    std::vector<Listed> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line == "fresh") continue;
        std::istringstream f(line);
        std::string clip, program, note, velocity, hold, tail, rate;
        f >> clip >> program >> note >> velocity >> hold >> tail >> rate;
        Listed l{clip, program == "drums", 0, std::stoi(rate)};
        l.key = l.drum ? std::stoi(note) : keyOf(note);
        out.push_back(l);
    }
    return out;
}

// A clip by its path under the data folder ("Sounds/…", without the extension).
std::shared_ptr<engine::AudioClip> loadData(const std::string& clip) {
    const auto path = testsupport::sourceDataDir() / (clip + ".wav");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto decoded = engine::loadWav(bytes.str(), clip);
    return decoded ? *decoded : nullptr;
}

std::shared_ptr<engine::AudioClip> load(const std::string& clip) {
    return loadData("Sounds/Instruments/" + clip);
}

struct Heard {
    float peak = 0;
    std::int64_t attack = -1;  // the first audible frame
};

Heard listen(const engine::AudioClip& clip) {
    Heard h;
    for (std::int64_t i = 0; i < clip.frames(); ++i) {
        const float v = std::fabs(clip.sample(i, 0));
        h.peak = std::max(h.peak, v);
        if (h.attack < 0 && v >= 0.005f) h.attack = i;
    }
    return h;
}

// The fundamental by the normalised difference of the signal with itself (the first dip under
// a threshold), refined between samples: octave errors show as a whole number of semitones.
double pitchOf(const engine::AudioClip& c, std::int64_t from, int window) {
    // The longest lag tried sets the lowest pitch that can be found, about 60 Hz: at 44100 samples
    // a second that is 735 samples.
    const int maxLag = c.sampleRate() / 60;
    std::vector<double> d(maxLag + 1, 0), cmnd(maxLag + 1, 1);
    for (int lag = 1; lag <= maxLag; ++lag) {
        double sum = 0;
        for (int i = 0; i < window; ++i) {
            // The furthest sample read is from + window + maxLag - 1, so the clip must reach that
            // far.
            const double diff = c.sample(from + i, 0) - c.sample(from + i + lag, 0);
            sum += diff * diff;
        }
        d[lag] = sum;
    }
    double running = 0;
    for (int lag = 1; lag <= maxLag; ++lag) {
        running += d[lag];
        // Dividing by the mean of all differences up to this lag keeps very short lags from
        // looking like a match: lag 1 always gives 1. Pure silence also gives 1 instead of
        // dividing by zero.
        cmnd[lag] = running > 0 ? d[lag] * lag / running : 1;
    }
    // Starting at 2 and stopping before maxLag keeps both neighbours of best inside the array for
    // the refinement below.
    int best = 2;
    for (int lag = 2; lag < maxLag; ++lag)
        if (cmnd[lag] < 0.15) {
            while (lag + 1 < maxLag && cmnd[lag + 1] < cmnd[lag]) ++lag;
            // The inner loop has walked down to the bottom of the first dip. Later dips at two or
            // three periods can be as deep and would give a pitch an octave or more too low. If no
            // lag falls under the threshold, the lowest value seen is used.
            best = lag;
            break;
        } else if (cmnd[lag] < cmnd[best]) {
            best = lag;
        }
    const double a = cmnd[best - 1], b = cmnd[best], n = cmnd[best + 1];
    // Fits a parabola through the dip and its neighbours. With 0.3, 0.1 and 0.2 the shift is 0.5 *
    // 0.1 / 0.3, about 0.17 of a sample towards the lower neighbour; three values in a line give
    // no shift.
    const double shift = (a - 2 * b + n) != 0 ? 0.5 * (a - n) / (a - 2 * b + n) : 0;
    return c.sampleRate() / (best + shift);
}

TEST(InstrumentClips, EveryListedClipIsAPlayableNote) {
    const auto listed = renderList();
    ASSERT_GT(listed.size(), 60u);
    for (const Listed& l : listed) {
        SCOPED_TRACE(l.clip);
        auto clip = load(l.clip);
        ASSERT_TRUE(clip) << "does not decode";
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sampleRate(), l.rate);
        const auto [peak, attack] = listen(*clip);
        // Notes are levelled by loudness, not peak: a held reed or bow peaks lower than a pluck.
        EXPECT_GT(peak, 0.2f) << "nearly silent";
        EXPECT_LT(peak, 0.99f) << "clips at full scale";
        // A touch sounds at once: the first audible sample within 2 ms.
        EXPECT_GE(attack, 0);
        EXPECT_LE(attack, l.rate / 500) << "starts late";
        EXPECT_GT(clip->length(), 0.3);
        EXPECT_LT(clip->length(), 2.0);
        if (l.drum) continue;
        const double expected = 440.0 * std::pow(2.0, (l.key - 69) / 12.0);
        const double heard = pitchOf(*clip, clip->sampleRate() / 10, clip->sampleRate() / 20);
        const double cents = 1200 * std::log2(heard / expected);
        EXPECT_LT(std::fabs(cents), 50) << "heard " << heard << " Hz for " << expected << " Hz";
    }
}

// The eight voices of the learn-rhymes keys, as the mode's template lists them: eight notes each,
// every one a clip that sounds at once; the instruments play the keys' notes C to C.
TEST(InstrumentClips, EveryLearnRhymesVoiceHasEightPlayableNotes) {
    std::ifstream in(testsupport::sourceDataDir() / "Prefabs/GameMode/LearnRhymes.xml");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    const std::map<std::string, int> firstKey{{"Piano", 60}, {"Xylophone", 72}, {"Trumpet", 60},
                                              {"Flute", 60}, {"Cat", -1},       {"Dog", -1},
                                              {"Duck", -1},  {"Frog", -1}};
    const int steps[] = {0, 2, 4, 5, 7, 9, 11, 12};
    for (const auto& [voice, key] : firstKey) {
        SCOPED_TRACE(voice);
        const std::string attr = voice + "_Sound=\"";
        const size_t at = xml.find(attr);
        ASSERT_NE(at, std::string::npos) << "the template has no list";
        const size_t from = at + attr.size();
        std::vector<std::string> paths;
        std::istringstream list(xml.substr(from, xml.find('"', from) - from));
        for (std::string p; std::getline(list, p, ';');) paths.push_back(p);
        ASSERT_EQ(paths.size(), 8u);
        for (size_t n = 0; n < paths.size(); ++n) {
            SCOPED_TRACE(paths[n]);
            auto clip = loadData(paths[n]);
            ASSERT_TRUE(clip) << "does not decode";
            const auto [peak, attack] = listen(*clip);
            EXPECT_GT(peak, 0.2f) << "nearly silent";  // levelled by loudness, as above
            EXPECT_GE(attack, 0);
            EXPECT_LE(attack, clip->sampleRate() / 500) << "starts late";
            EXPECT_GT(clip->length(), 0.15);
            EXPECT_LT(clip->length(), 2.0);
            if (key < 0) continue;
            const double expected = 440.0 * std::pow(2.0, (key + steps[n] - 69) / 12.0);
            const double heard = pitchOf(*clip, clip->sampleRate() / 10, clip->sampleRate() / 20);
            EXPECT_LT(std::fabs(1200 * std::log2(heard / expected)), 50) << heard << " Hz";
        }
    }
}

TEST(InstrumentClips, TheLearnRhymesCelebrationIsAShortFanfare) {
    auto clip = load("Celebration/LearnRhymesComplete");
    ASSERT_TRUE(clip);
    const auto [peak, attack] = listen(*clip);
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(attack, clip->sampleRate() / 50);
    EXPECT_GT(clip->length(), 2.0);
    EXPECT_LT(clip->length(), 6.0);
    // It rings out: the last tenth of a second is quiet.
    float tail = 0;
    for (std::int64_t i = clip->frames() - clip->sampleRate() / 10; i < clip->frames(); ++i)
        tail = std::max(tail, std::fabs(clip->sample(i, 0)));
    EXPECT_LT(tail, 0.05f);
}

TEST(InstrumentClips, BackingTracksAreLoopsOfSeveralBars) {
    for (const char* track :
         {"Piano/Piano_Track1", "Piano/Piano_Track2", "Piano/Piano_Track3", "Guitar/Guitar_Track1",
          "Guitar/Guitar_Track2", "Guitar/Guitar_Track3"}) {
        SCOPED_TRACE(track);
        auto clip = load(track);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 6.0);
        EXPECT_LT(clip->length(), 12.0);
        float peak = 0;
        for (std::int64_t i = 0; i < clip->frames(); ++i)
            peak = std::max(peak, std::fabs(clip->sample(i, 0)));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.99f);
        // Seamless: the end runs into the start without a jump.
        const float jump = std::fabs(clip->sample(clip->frames() - 1, 0) - clip->sample(0, 0));
        // The limit is on the step between the last and first samples, which play next to each
        // other each time the track loops.
        EXPECT_LT(jump, 0.2f);
    }
}

}  // namespace

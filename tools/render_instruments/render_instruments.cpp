// Renders the music room's instrument clips from the General MIDI SoundFont of Debian's
// fluid-soundfont-gm with libfluidsynth:
//
//   render_instruments [--check] [--source DIR] [--soundfont FILE]
//
// The notes come from render_list.tsv beside this file (clip, program or "drums", note,
// velocity, hold, tail, rate), the backing tracks from scores/*.score. Each clip is written to
// data/Sounds/Instruments/<clip>.wav as 16-bit mono PCM. The output is reproducible: the
// SoundFont's SHA-256 is checked, reverb and chorus are off, the synthesizer runs on one thread,
// and floats are quantised by rounding, without dither; so a rerun writes the same bytes and
// `--check` can tell whether the committed clips are current.
//
// Notes start at their attack (the leading silence is trimmed) and their tails are faded; every
// note is brought to one integrated loudness (EBU R128: K-weighted, gated 400 ms blocks), so
// that no instrument sounds louder than another (a plucked harp string is far quieter than a
// held saxophone note at the same peak);
// tracks are loops: what rings past the end is folded onto the start, so the loop has no seam;
// a score marked "once" is a one-shot whose ring-out is kept and faded, and a score with
// "ending cut", such as the toy phone's ringtones, is cut at its end instead.

#include <fluidsynth.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSoundFontSha256 =
    "74594e8f4250680adf590507a306655a299935343583256f3b722c48a1bc1cb0";
constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr int kDrumChannel = 9;        // General MIDI channel 10
constexpr float kNotePeak = 0.70f;     // the loudest a note may peak
constexpr double kNoteLoudness = -20;  // LUFS, every note's integrated loudness
constexpr float kTrackPeak = 0.60f;
constexpr double kTrackTail = 3.0;  // seconds rendered past a track's end, folded onto its start
constexpr double kFade = 0.15;      // the longest fade at a note's end

struct Note {
    std::string clip;
    int program = 0;  // -1: the drum channel
    int key = 60;
    int velocity = 100;
    double hold = 0.5;
    double tail = 0.5;
    int rate = 22050;
    // The rows after a "fresh" line of the list render on synthesizers of their own (see
    // `main`); 0 for the rows above the first one.
    int group = 0;
};

// Keys pressed together on one channel. Beat and length are in beats, counted from 0 at the loop's
// start; renderScore() turns them into frames using the tempo.
struct ScoreEvent {
    double beat = 0;
    double length = 1;
    int channel = 0;
    std::vector<int> keys;
    int velocity = 80;
};

struct Score {
    std::string clip;
    double tempo = 120;
    double beats = 16;
    // A loop folds what rings past its end onto its start; a one-shot (a ringtone) is cut
    // there with a short fade instead.
    bool loop = true;
    std::map<int, int> programs;
    std::vector<ScoreEvent> events;
    // A one-shot clip (a "once" line): it keeps what rings past the end, faded, instead of
    // folding it onto the start as a loop does.
    bool once = false;
};

// Status 2 keeps errors apart from status 1, which main() returns when a check finds stale clips.
[[noreturn]] void fail(const std::string& message) {
    std::cerr << "render_instruments: " << message << "\n";
    std::exit(2);
}

// "C4" = 60, "F#3", "Bb2"; a plain number is a key as it is (the drum keys).
std::optional<int> parseKey(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (std::isdigit(static_cast<unsigned char>(text[0]))) return std::stoi(text);
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                           {'G', 7}, {'A', 9}, {'B', 11}};
    auto step = steps.find(text[0]);
    if (step == steps.end()) return std::nullopt;
    int pitch = step->second;
    size_t i = 1;
    if (i < text.size() && text[i] == '#')
        pitch += 1, ++i;
    else if (i < text.size() && text[i] == 'b')
        pitch -= 1, ++i;
    // A letter without an octave, such as "C" or "F#", is refused here, since std::stoi would
    // throw on the empty rest.
    if (i >= text.size()) return std::nullopt;
    // Octave -1 starts at key 0, hence the added one. "F#3" is 12 * (3 + 1) + 6 = 54, and "Bb2" is
    // 12 * (2 + 1) + 10 = 46.
    return 12 * (std::stoi(text.substr(i)) + 1) + pitch;
}

// Splits at runs of whitespace, so tabs and spaces count alike and a blank line gives an empty
// vector. An empty column vanishes instead of giving an empty field, which the callers notice by
// the field count.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string f;
    while (in >> f) out.push_back(f);
    return out;
}

std::string readFile(const fs::path& path) {
    // Binary mode keeps the bytes as they are; main() compares whole WAV files through this
    // function.
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<Note> readRenderList(const fs::path& path) {
    std::vector<Note> notes;
    std::istringstream in(readFile(path));
    std::string line;
    int number = 0;
    int group = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        auto f = fields(line);
        if (f.size() == 1 && f[0] == "fresh") {
            ++group;
            continue;
        }
        if (f.size() != 7)
            fail(path.string() + ":" + std::to_string(number) + ": 7 fields expected");
        Note n;
        n.group = group;
        n.clip = f[0];
        n.program = f[1] == "drums" ? -1 : std::stoi(f[1]);
        auto key = parseKey(f[2]);
        if (!key) fail(path.string() + ":" + std::to_string(number) + ": bad note " + f[2]);
        n.key = *key;
        n.velocity = std::stoi(f[3]);
        n.hold = std::stod(f[4]);
        n.tail = std::stod(f[5]);
        n.rate = std::stoi(f[6]);
        notes.push_back(n);
    }
    return notes;
}

Score readScore(const fs::path& path) {
    Score score;
    std::istringstream in(readFile(path));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        auto f = fields(line);
        if (f.empty() || f[0][0] == '#') continue;
        const std::string where = path.string() + ":" + std::to_string(number);
        if (f[0] == "clip" && f.size() == 2)
            score.clip = f[1];
        else if (f[0] == "tempo" && f.size() == 2)
            score.tempo = std::stod(f[1]);
        else if (f[0] == "beats" && f.size() == 2)
            score.beats = std::stod(f[1]);
        else if (f[0] == "once" && f.size() == 1)
            score.once = true;
        else if (f[0] == "ending" && f.size() == 2 && (f[1] == "loop" || f[1] == "cut"))
            score.loop = f[1] == "loop";
        else if (f[0] == "program" && f.size() == 3)
            score.programs[std::stoi(f[1])] = std::stoi(f[2]);
        else if (f.size() == 5) {
            ScoreEvent e;
            e.beat = std::stod(f[0]);
            e.length = std::stod(f[1]);
            e.channel = std::stoi(f[2]);
            std::stringstream keys(f[3]);
            std::string k;
            while (std::getline(keys, k, ',')) {
                auto key = parseKey(k);
                if (!key) fail(where + ": bad note " + k);
                e.keys.push_back(*key);
            }
            e.velocity = std::stoi(f[4]);
            score.events.push_back(e);
        } else {
            fail(where + ": not a score line");
        }
    }
    if (score.clip.empty()) fail(path.string() + ": no clip line");
    return score;
}

std::string sha256Of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fail("cannot read the SoundFont " + path.string() +
             " (install the Debian package fluid-soundfont-gm)");
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
    std::vector<char> buf(1 << 20);
    while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        // The last read usually comes up short and sets the stream's fail state, but gcount()
        // still tells how many bytes arrived, so they are hashed before the loop ends.
        EVP_DigestUpdate(ctx.get(), buf.data(), static_cast<size_t>(in.gcount()));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx.get(), digest, &len);
    std::string hex;
    char two[3];
    for (unsigned i = 0; i < len; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// One synthesizer per sample rate, with the SoundFont loaded once.
class Synth {
  public:
    // The settings are filled in before new_fluid_synth(), which reads the sample rate, channel
    // and thread settings when it creates the synthesizer.
    Synth(const fs::path& soundFont, int rate) : rate_(rate) {
        settings_ = new_fluid_settings();
        fluid_settings_setnum(settings_, "synth.sample-rate", rate);
        fluid_settings_setint(settings_, "synth.reverb.active", 0);
        fluid_settings_setint(settings_, "synth.chorus.active", 0);
        fluid_settings_setint(settings_, "synth.cpu-cores", 1);
        fluid_settings_setint(settings_, "synth.audio-channels", 1);
        fluid_settings_setint(settings_, "synth.polyphony", 256);
        fluid_settings_setnum(settings_, "synth.gain", 0.5);
        synth_ = new_fluid_synth(settings_);
        if (!synth_) fail("fluidsynth could not start");
        if (fluid_synth_sfload(synth_, soundFont.c_str(), 1) == FLUID_FAILED)
            fail("fluidsynth could not load " + soundFont.string());
    }
    ~Synth() {
        // The synthesizer uses the settings object, so it has to go first.
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }
    int rate() const { return rate_; }

    // Back to a quiet synthesizer with default controllers before each clip.
    void reset() {
        fluid_synth_system_reset(synth_);
        std::vector<float> drain;
        render(drain, rate_);  // one second of release for anything left
    }
    void program(int channel, int program) { fluid_synth_program_change(synth_, channel, program); }
    void on(int channel, int key, int velocity) {
        fluid_synth_noteon(synth_, channel, key, velocity);
    }
    void off(int channel, int key) { fluid_synth_noteoff(synth_, channel, key); }
    // Appends `frames` mono frames (the left output; reverb and chorus are off).
    void render(std::vector<float>& out, long frames) {
        std::vector<float> left(4096), right(4096);
        while (frames > 0) {
            // Works in blocks of at most 4096: 10000 frames become 4096, 4096 and 1808. A count of
            // zero or less appends nothing.
            int n = static_cast<int>(std::min<long>(frames, 4096));
            fluid_synth_write_float(synth_, n, left.data(), 0, 1, right.data(), 0, 1);
            out.insert(out.end(), left.begin(), left.begin() + n);
            frames -= n;
        }
    }

  private:
    int rate_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
};

// Rounds to the nearest frame: 0.5 s at 22050 is 11025.
long framesOf(double seconds, int rate) {
    return std::lround(seconds * rate);
}

void scaleToPeak(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    // An all-zero clip is left alone, as there is no peak to divide by.
    if (top <= 0) return;
    for (float& v : s) v *= peak / top;
}

// A second-order filter section in direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Integrated loudness of a mono clip in LUFS (ITU-R BS.1770 / EBU R128): the K-weighting's
// shelf and high-pass, the mean square of 400 ms blocks every 100 ms, the absolute gate at
// -70 LUFS and the relative gate 10 LU under the ungated mean. A clip shorter than a block is
// measured as if followed by silence.
double integratedLoudness(const std::vector<float>& s, int rate) {
    const double pi = 3.14159265358979323846;
    double k = std::tan(pi * 1681.974450955533 / rate);
    const double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    double q = 0.7071752369554196, a0 = 1 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                 (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    k = std::tan(pi * 38.13547087602444 / rate);
    q = 0.5003270373238773;
    a0 = 1 + k / q + k * k;
    Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    const long block = framesOf(0.4, rate), hop = framesOf(0.1, rate);
    std::vector<double> sq(std::max<size_t>(s.size(), static_cast<size_t>(block)), 0.0);
    for (size_t i = 0; i < sq.size(); ++i) {
        const double y = highPass(shelf(i < s.size() ? s[i] : 0.0));
        sq[i] = y * y;
    }
    std::vector<double> blocks;
    for (long start = 0; start + block <= static_cast<long>(sq.size()); start += hop) {
        double sum = 0;
        for (long i = start; i < start + block; ++i) sum += sq[static_cast<size_t>(i)];
        blocks.push_back(sum / static_cast<double>(block));
    }
    auto lufs = [](double meanSquare) { return -0.691 + 10 * std::log10(meanSquare); };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double b : blocks)
            if (b > 0 && lufs(b) > gate) sum += b, ++n;
        return n ? sum / n : 0.0;
    };
    const double ungated = gatedMean(-70);
    if (ungated <= 0) return -70;
    const double gated = gatedMean(lufs(ungated) - 10);
    return lufs(gated > 0 ? gated : ungated);
}

// Holds a clip under kNotePeak: the gain dips smoothly round each peak over it (ramping down
// over 3 ms before it and back up over 60 ms after), so a plucked string's first click is tamed
// without flattening the note.
void limitPeaks(std::vector<float>& s, int rate) {
    const size_t n = s.size();
    std::vector<double> g(n, 1.0);
    for (size_t i = 0; i < n; ++i)
        if (std::fabs(s[i]) > kNotePeak) g[i] = kNotePeak / std::fabs(s[i]);
    const double down = 1.0 / static_cast<double>(framesOf(0.003, rate));
    const double up = 1.0 / static_cast<double>(framesOf(0.060, rate));
    for (size_t i = n; i-- > 1;) g[i - 1] = std::min(g[i - 1], g[i] + down);
    for (size_t i = 1; i < n; ++i) g[i] = std::min(g[i], g[i - 1] + up);
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<float>(s[i] * g[i]);
}

// Brings a note to the common loudness, its peaks held under kNotePeak; measured again after
// the limiter, which takes a little of the loudness of the notes it touches.
void scaleToLoudness(std::vector<float>& s, int rate) {
    const std::vector<float> raw = s;
    double gain = std::pow(10.0, (kNoteLoudness - integratedLoudness(s, rate)) / 20);
    for (int pass = 0; pass < 3; ++pass) {
        s = raw;
        for (float& v : s) v = static_cast<float>(v * gain);
        limitPeaks(s, rate);
        gain *= std::pow(10.0, (kNoteLoudness - integratedLoudness(s, rate)) / 20);
    }
}

std::vector<float> renderNote(Synth& synth, const Note& n) {
    synth.reset();
    const int channel = n.program < 0 ? kDrumChannel : 0;
    if (n.program >= 0) synth.program(channel, n.program);
    std::vector<float> s;
    synth.on(channel, n.key, n.velocity);
    synth.render(s, framesOf(n.hold, synth.rate()));
    synth.off(channel, n.key);
    synth.render(s, framesOf(n.tail, synth.rate()));
    scaleToPeak(s, kNotePeak);  // first to a known level, so the attack is found alike
    scaleToLoudness(s, synth.rate());
    // The clip starts at its attack: a touch sounds on the very first frame it plays.
    const float threshold = kNotePeak * 0.01f;
    auto first =
        std::find_if(s.begin(), s.end(), [&](float v) { return std::fabs(v) >= threshold; });
    s.erase(s.begin(), first);
    // The tail fades to silence, so a cut-off release never clicks.
    const long fade = std::min<long>(framesOf(kFade, synth.rate()), static_cast<long>(s.size()));
    for (long i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return s;
}

std::vector<float> renderScore(Synth& synth, const Score& score) {
    synth.reset();
    for (auto [channel, program] : score.programs) synth.program(channel, program);
    struct Midi {
        long frame;
        bool on;
        int channel, key, velocity;
    };
    const double secondsPerBeat = 60.0 / score.tempo;
    std::vector<Midi> midi;
    for (const auto& e : score.events)
        for (int key : e.keys) {
            midi.push_back({framesOf(e.beat * secondsPerBeat, synth.rate()), true, e.channel, key,
                            e.velocity});
            midi.push_back({framesOf((e.beat + e.length) * secondsPerBeat, synth.rate()), false,
                            e.channel, key, 0});
        }
    // Releases before presses at the same frame, so a repeated note sounds again.
    std::stable_sort(midi.begin(), midi.end(), [](const Midi& a, const Midi& b) {
        if (a.frame != b.frame) return a.frame < b.frame;
        return !a.on && b.on;
    });
    const long length = framesOf(score.beats * secondsPerBeat, synth.rate());
    std::vector<float> s;
    for (const auto& m : midi) {
        if (m.frame > static_cast<long>(s.size()))
            synth.render(s, m.frame - static_cast<long>(s.size()));
        if (m.on)
            synth.on(m.channel, m.key, m.velocity);
        else
            synth.off(m.channel, m.key);
    }
    const long total = length + framesOf(kTrackTail, synth.rate());
    if (total > static_cast<long>(s.size())) synth.render(s, total - static_cast<long>(s.size()));
    if (score.once) {
        s.resize(static_cast<size_t>(total));
        const long fade = std::min<long>(framesOf(kTrackTail, synth.rate()), total);
        for (long i = 0; i < fade; ++i)
            s[static_cast<size_t>(total - 1 - i)] *=
                static_cast<float>(i) / static_cast<float>(fade);
        scaleToPeak(s, kTrackPeak);
        return s;
    }
    std::vector<float> loop(s.begin(), s.begin() + length);
    if (score.loop) {
        // Fold what rings past the end onto the start: the loop has no seam.
        for (long i = length; i < static_cast<long>(s.size()); ++i)
            loop[(i - length) % length] += s[i];
    } else {
        const long fade = std::min(length, framesOf(kFade, synth.rate()));
        for (long i = 0; i < fade; ++i)
            loop[loop.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    scaleToPeak(loop, kTrackPeak);
    return loop;
}

std::string wavBytes(const std::vector<float>& s, int rate) {
    // Writes the low byte first, as WAV requires, whatever the host's byte order.
    auto put32 = [](std::string& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto put16 = [](std::string& b, std::uint16_t v) {
        b.push_back(static_cast<char>(v & 0xff));
        b.push_back(static_cast<char>(v >> 8));
    };
    const std::uint32_t data = static_cast<std::uint32_t>(s.size() * 2);
    std::string b = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. One second at 22050 has 44100 data bytes and a file of 44144.
    put32(b, 36 + data);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame and bits per sample; all three follow from 16-bit
    // mono and must change together with it.
    put32(b, static_cast<std::uint32_t>(rate * 2));
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, data);
    for (float v : s) {
        // Rounded, no dither: the same floats always give the same file.
        long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        // The range is symmetric, -32767 to 32767. The casts keep the two's complement bits, so -1
        // is stored as ff ff.
        put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return b;
}

// The bytes go to a neighbouring .tmp file that is then renamed over the target, so a failed write
// leaves the old clip as it was.
void writeAtomic(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test, so that an error in writing buffered bytes shows up there. The
        // enclosing block closes the file before the rename.
        out.flush();
        if (!out) fail("cannot write " + tmp.string());
    }
    fs::rename(tmp, path);
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    fs::path source = KIDSAPP_SOURCE_DIR;
    fs::path soundFont = kDefaultSoundFont;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check")
            check = true;
        else if (a == "--source" && i + 1 < argc)
            source = argv[++i];
        else if (a == "--soundfont" && i + 1 < argc)
            soundFont = argv[++i];
        else
            fail("usage: render_instruments [--check] [--source DIR] [--soundfont FILE]");
    }
    const fs::path tool = source / "tools" / "render_instruments";
    const fs::path out = source / "data" / "Sounds" / "Instruments";

    const std::string sha = sha256Of(soundFont);
    if (sha != kSoundFontSha256)
        fail(soundFont.string() + " is not the SoundFont these clips were made from (SHA-256 " +
             sha + ")");
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);

    // A synthesizer's output depends a little on what it played before, so one that later clips
    // share must see the same clips in the same order on every run: the rows above the first
    // "fresh" line, then the looping tracks. Later groups of rows, and each one-shot score, get
    // synthesizers of their own, so adding them leaves every clip made before as it was.
    std::map<std::pair<int, int>, std::unique_ptr<Synth>> synths;
    auto synthAt = [&](int rate, int group = 0) -> Synth& {
        auto& s = synths[{group, rate}];
        if (!s) s = std::make_unique<Synth>(soundFont, rate);
        return *s;
    };

    struct Made {
        std::string clip;
        std::string bytes;
    };
    std::vector<Made> made;
    const std::vector<Note> notes = readRenderList(tool / "render_list.tsv");
    for (const Note& n : notes)
        if (n.group == 0)
            made.push_back({n.clip, wavBytes(renderNote(synthAt(n.rate), n), n.rate)});
    std::vector<fs::path> scores;
    for (const auto& entry : fs::directory_iterator(tool / "scores"))
        if (entry.path().extension() == ".score") scores.push_back(entry.path());
    std::sort(scores.begin(), scores.end());
    int oneShots = 0;
    std::vector<Score> once;
    for (const auto& path : scores) {
        Score score = readScore(path);
        if (score.once) {
            once.push_back(score);
            continue;
        }
        made.push_back({score.clip, wavBytes(renderScore(synthAt(22050), score), 22050)});
    }
    for (const Note& n : notes)
        if (n.group > 0)
            made.push_back({n.clip, wavBytes(renderNote(synthAt(n.rate, n.group), n), n.rate)});
    for (const Score& score : once)
        made.push_back(
            {score.clip, wavBytes(renderScore(synthAt(22050, -1 - oneShots++), score), 22050)});

    int stale = 0;
    size_t total = 0;
    for (const auto& m : made) {
        const fs::path path = out / (m.clip + ".wav");
        total += m.bytes.size();
        const bool current = fs::exists(path) && readFile(path) == m.bytes;
        if (check) {
            if (!current) {
                std::cerr << "render_instruments: " << path.string() << " is not current\n";
                ++stale;
            }
            continue;
        }
        if (!current) {
            writeAtomic(path, m.bytes);
            std::cout << m.clip << ".wav " << m.bytes.size() / 1024 << " KiB\n";
        }
    }
    std::cout << made.size() << " clips, " << total / 1024 << " KiB\n";
    return stale == 0 ? 0 : 1;
}

// The learn-rhymes mode played as a child plays it: the app booted headless, the mode opened
// from the main menu through its picker, keys tapped through the event system, with the mixer's
// record of what sounded and when. Small rhymes of the tests' own replace a catalogue row's
// notes where a test needs a particular shape.
#include "music/rhymes/Gameplay_LearnRhymes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Mixer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/input/InputController.h"
#include "foundation/profiles/MultiUserController.h"
#include "music/instruments/InstrumentSupport.h"
#include "music/rhymes/LearnPianoNotesHandler.h"
#include "music/rhymes/LearnPianoRhmes_Play.h"
#include "music/rhymes/LearnWordNotesHandler.h"
#include "music/rhymes/RhymesCSVController.h"
#include "tests/support/AppHarness.h"

namespace {

struct Note {
    std::string clip;
    double time;
};

class LearnRhymes : public ::testing::Test {
  protected:
    testsupport::AppHarness h;

    void SetUp() override {
        ASSERT_TRUE(h.boot());
        h.run(16);
    }
    // Opens the mode on a rhyme from the menu's picker; a first visit keeps the hint on.
    void enter(int rhyme, bool firstVisit = false) {
        (void)MultiUserController::Instance()->SetCurrentChildValue("isPlayRhymesModeOnceOpen",
                                                                    firstVisit ? "0" : "1", true);
        ASSERT_TRUE(h.tap("MainScreen/GameplayModes/PlayRhymesMode"));
        h.run(0.6);
        ASSERT_TRUE(h.tap("obj-" + std::to_string(rhyme)));
        h.run(0.8 + 1.2 + 0.2 + 0.2 + 1.1);
        ASSERT_TRUE(mode());
        ASSERT_EQ(mode()->getPlayedRhymesIndex, rhyme);
        mixer().clearEvents();
    }
    // A rhyme of the test's own in place of a catalogue row's notes, built afresh.
    void useRows(int rhyme, std::vector<int> keys, std::vector<float> delays) {
        std::vector<std::string> words;
        for (size_t i = 0; i < keys.size(); ++i) words.push_back("w" + std::to_string(i));
        csv()->lstRhymesCSVData[rhyme - 1].subSubRhymesCSVDetail =
            SubRhymesCSVDetail(std::move(keys), std::move(words), std::move(delays));
    }
    void rebuild(int rhyme) {
        csv()->currentPlayedRhymesNumber = rhyme;
        mode()->restartLearnRhymes();
        h.run(1.6);
        mixer().clearEvents();
    }
    void waitForGate() {
        for (int i = 0; i < 600 && !InputController::canInput(); ++i) h.run(1.0 / 60);
    }

    Gameplay_LearnRhymes* mode() { return Gameplay_LearnRhymes::Instance->get(); }
    RhymesCSVController* csv() { return RhymesCSVController::Instance(); }
    engine::Mixer& mixer() { return engine::AudioSource::mixerOf(h.engine()); }
    engine::Object* find(const std::string& path) { return h.engine().stage().findPath(path); }
    std::vector<Note> notes() {
        std::vector<Note> out;
        for (const auto& e : mixer().events())
            if (e.kind == engine::MixerEventKind::Start && e.clip.find('_') != std::string::npos)
                out.push_back({e.clip, e.time});
        return out;
    }
    std::vector<std::string> clips() {
        std::vector<std::string> out;
        for (const Note& n : notes()) out.push_back(n.clip);
        return out;
    }
    bool sounded(const std::string& clip) {
        for (const auto& e : mixer().events())
            if (e.kind == engine::MixerEventKind::Start && e.clip == clip) return true;
        return false;
    }
    // The pointer going down on a key and staying there.
    void pressDown(int key) {
        engine::PointerEventData e;
        find("LearnKey_" + std::to_string(key))
            ->getComponent<LearnPianoNotesHandler>()
            ->onPointerDown(e);
    }
    float keyY(int key) {
        return find("LearnKey_" + std::to_string(key))->transform().anchoredPosition.y;
    }
    LearnWordNotesHandler* tile(int i) {
        engine::Object* o = find("WordsContainer/word_" + std::to_string(i));
        return o ? o->getComponent<LearnWordNotesHandler>() : nullptr;
    }
    std::string child(const char* key) {
        return MultiUserController::Instance()->GetCurrentChildValueString(key);
    }
};

engine::Color html(const char* c) {
    return engine::parse::toColor(c).value();
}

TEST_F(LearnRhymes, OnlyTheKeyOfTheCurrentTileSteps) {
    enter(2);  // the bus: G, then C
    ASSERT_EQ(csv()->currnetActiveKeyboardIndex, 4);
    pressDown(0);
    h.run(0.15);
    EXPECT_EQ(clips(), std::vector<std::string>{}) << "a wrong key sounded";
    EXPECT_EQ(mode()->totalRhymesWordPlayed, 0);
    EXPECT_FLOAT_EQ(keyY(0), 132) << "a wrong key still goes down";
    EXPECT_TRUE(tile(0)->BottomTxtObj->object()->activeSelf());

    ASSERT_TRUE(h.tap("LearnKey_4"));
    h.run(0.15);
    EXPECT_EQ(clips(), std::vector<std::string>{"Piano_G4"});
    EXPECT_EQ(mode()->totalRhymesWordPlayed, 1);
    EXPECT_EQ(csv()->currnetActiveKeyboardIndex, 0);
    EXPECT_FLOAT_EQ(mode()->stripX(), -148);
    EXPECT_FALSE(tile(0)->BottomTxtObj->object()->activeSelf()) << "the played word stays";
}

TEST_F(LearnRhymes, APlayedTileOfKeyDShowsTheLightRingAWhiteCircleAndTheBrightLetter) {
    enter(3);
    useRows(3, {1, 2, 4}, {0.3f, 0.3f, 0.3f});
    rebuild(3);
    ASSERT_TRUE(h.tap("LearnKey_1"));
    h.run(0.5);
    LearnWordNotesHandler* d = tile(0);
    EXPECT_EQ(d->borderObj->color, html("#ff9b5c"));
    EXPECT_EQ(d->centerCircleObj->color, engine::Color::white());
    EXPECT_EQ(d->TxtObj->color, html("#fe6200"));
    EXPECT_FALSE(d->BottomTxtObj->object()->activeSelf());
    // The tile still to play: dark ring and word, bright circle, white letter.
    LearnWordNotesHandler* e = tile(1);
    EXPECT_EQ(e->borderObj->color, html("#ba9104"));
    EXPECT_EQ(e->BottomTxtObj->color, html("#ba9104"));
    EXPECT_EQ(e->centerCircleObj->color, html("#f5d200"));
    EXPECT_EQ(e->TxtObj->color, engine::Color::white());
}

TEST_F(LearnRhymes, ARestIsPassedInOneMoveAndHeldInAutoplay) {
    enter(3);
    useRows(3, {0, 1, 8, 4, 0}, {0.5f, 0.3f, 0.6f, 0.3f, 0.3f});
    rebuild(3);
    ASSERT_TRUE(h.tap("btn_AutoPlay"));
    h.run(0.75);  // C, its step, D and its step
    EXPECT_EQ(csv()->currnetActiveKeyboardIndex, 4) << "G is not active after the rest";
    EXPECT_EQ(mode()->totalRhymesWordPlayed, 3);
    h.run(1.0);
    EXPECT_FLOAT_EQ(mode()->stripX(), -2 * 148) << "the rest took a place of its own";
    h.run(1.0);
    const auto n = notes();
    ASSERT_GE(n.size(), 3u);
    EXPECT_EQ(n[0].clip, "Piano_C4");
    EXPECT_EQ(n[1].clip, "Piano_D4");
    EXPECT_EQ(n[2].clip, "Piano_G4");
    // The D 0.2 s + 0.3 s after the C; the G 0.2 s + the rest's 0.6 s + 0.4 s after the D.
    EXPECT_NEAR(n[1].time - n[0].time, 0.5, 0.04);
    EXPECT_NEAR(n[2].time - n[1].time, 1.2, 0.04);
}

TEST_F(LearnRhymes, TheEndCelebratesAChildButNotTheAutoplay) {
    for (bool autoplay : {false, true}) {
        SCOPED_TRACE(autoplay ? "autoplay" : "manual");
        enter(3);
        useRows(3, {0, 1, 2}, {0.3f, 0.3f, 0.3f});
        rebuild(3);
        // Three notes: all three tiles grow in.
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(tile(i)->object()->transform().localScale.x, 1);
        if (autoplay) {
            ASSERT_TRUE(h.tap("btn_AutoPlay"));
            h.run(1.2);
        } else {
            for (int key = 0; key < 3; ++key) {
                waitForGate();
                ASSERT_TRUE(h.tap("LearnKey_" + std::to_string(key)));
                h.run(0.05);
            }
        }
        EXPECT_EQ(clips(), (std::vector<std::string>{"Piano_C4", "Piano_D4", "Piano_E4"}));
        h.run(0.6);
        EXPECT_FALSE(InputController::canInput());
        EXPECT_EQ(sounded("LearnRhymesComplete"), !autoplay);
        EXPECT_EQ(find("LearnConfetti") != nullptr, !autoplay);
        EXPECT_EQ(mode()->isGoodJobShow, !autoplay);
        EXPECT_FALSE(mode()->isAutoPlay);
        EXPECT_FALSE(csv()->isAutoPlayLearnRhymes);
        h.run(3.5);
        EXPECT_FALSE(mode()->isGoodJobShow);
        EXPECT_FALSE(find("LearnRhymes/GoodJob")->activeSelf());
        EXPECT_EQ(mode()->totalRhymesWordPlayed, 0);
        EXPECT_EQ(csv()->currnetActiveKeyboardIndex, 0) << "the rhyme is not ready again";
        EXPECT_TRUE(tile(0)->BottomTxtObj->object()->activeSelf());
        h.run(1);
        EXPECT_TRUE(InputController::canInput());
        // Back to the menu for the next case.
        ASSERT_TRUE(h.key("Escape"));
        ASSERT_TRUE(h.key("Escape"));
        h.run(5);
    }
}

TEST_F(LearnRhymes, PreviousAndNextWrapAroundTheCatalogue) {
    enter(1);
    ASSERT_TRUE(h.tap("btn_Previous"));
    h.run(2.1);
    EXPECT_EQ(mode()->getPlayedRhymesIndex, 25);
    EXPECT_EQ(csv()->currentPlayedRhymesNumber, 25);
    EXPECT_EQ(find("LearnRhymes/RhymeTitle")->getComponent<engine::Text>()->text,
              "The Finger Family");
    ASSERT_TRUE(h.tap("btn_Next"));
    h.run(2.1);
    EXPECT_EQ(mode()->getPlayedRhymesIndex, 1);
    EXPECT_EQ(csv()->currentPlayedRhymesNumber, 1);
}

TEST_F(LearnRhymes, AFirstVisitHidesTheRhymeAndVoiceButtonsUntilARhymeIsFinished) {
    enter(3, true);
    for (const char* o : {"btn_Next", "btn_Previous", "TopPanel"})
        EXPECT_FALSE(find("LearnRhymes/" + std::string(o))->activeSelf()) << o;
    EXPECT_TRUE(find("LearnRhymes/btn_AutoPlay")->activeSelf());
    EXPECT_TRUE(find("LearnRhymes/btn_Rhymes")->activeSelf());
    EXPECT_TRUE(find("handHelp")) << "no pointing hand";
    EXPECT_EQ(find("KeyGlow"), nullptr) << "the glow shows with the hand";
    useRows(3, {0, 1}, {0.3f, 0.3f});
    rebuild(3);
    ASSERT_TRUE(h.tap("LearnKey_0"));
    h.run(0.3);
    EXPECT_EQ(find("handHelp")->parent(), find("LearnKey_1")) << "the hand did not follow";
    ASSERT_TRUE(h.tap("LearnKey_1"));
    h.run(0.6);
    for (const char* o : {"btn_Next", "btn_Previous", "TopPanel"})
        EXPECT_TRUE(find("LearnRhymes/" + std::string(o))->activeSelf()) << o;
    EXPECT_EQ(child("isPlayRhymesModeOnceOpen"), "1");
}

TEST_F(LearnRhymes, LeavingOnAFirstVisitEndsTheHint) {
    enter(3, true);
    ASSERT_TRUE(h.key("Escape"));
    ASSERT_TRUE(h.key("Escape"));
    h.run(3);
    EXPECT_EQ(child("isPlayRhymesModeOnceOpen"), "1");
}

// A change of rhyme in the 0.2 s wait of an autoplay step: the old step neither shortens the
// 2 s the change keeps input closed, nor greys the new tiles or leaves the strip moved.
TEST_F(LearnRhymes, PreviousDuringAStepBuildsAStillStrip) {
    enter(4);
    useRows(4, {0, 1, 2, 3}, {1.0f, 1.0f, 1.0f, 1.0f});
    useRows(3, {4, 5, 6, 7}, {0.3f, 0.3f, 0.3f, 0.3f});
    rebuild(4);
    ASSERT_TRUE(h.tap("btn_AutoPlay"));
    h.run(1.3);  // the second press was at 1.2 s; its step waits until 1.4 s
    ASSERT_TRUE(InputController::canInput());
    ASSERT_TRUE(h.tap("btn_Previous"));
    h.run(1.8);
    EXPECT_FALSE(InputController::canInput()) << "input opened before the new strip was ready";
    h.run(1.2);
    EXPECT_EQ(mode()->getPlayedRhymesIndex, 3);
    EXPECT_EQ(mode()->totalRhymesWordPlayed, 0);
    EXPECT_FLOAT_EQ(mode()->stripX(), 0);
    EXPECT_EQ(csv()->currnetActiveKeyboardIndex, 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(tile(i)->BottomTxtObj->object()->activeSelf()) << i;
    EXPECT_EQ(tile(0)->borderObj->color, html("#0788c5"));
}

TEST_F(LearnRhymes, ARhymeWithoutNotesIsSkippedTheWayTheChildWent) {
    enter(4);
    useRows(5, {}, {});
    engine::LogCapture log;
    ASSERT_TRUE(h.tap("btn_Next"));
    h.run(2.1);
    EXPECT_EQ(mode()->getPlayedRhymesIndex, 6);
    EXPECT_TRUE(log.contains("rhyme 5 has no notes")) << log.text();
    ASSERT_TRUE(h.tap("btn_Previous"));
    h.run(2.1);
    EXPECT_EQ(mode()->getPlayedRhymesIndex, 4);
    // No rhyme at all: the title over an empty strip.
    for (int id = 1; id <= 25; ++id) useRows(id, {}, {});
    ASSERT_TRUE(h.tap("btn_Next"));
    h.run(2.1);
    EXPECT_TRUE(mode()->lstWords.empty());
    EXPECT_EQ(csv()->currnetActiveKeyboardIndex, -1);
    EXPECT_FALSE(find("LearnRhymes/RhymeTitle")->getComponent<engine::Text>()->text.empty());
    ASSERT_TRUE(h.tap("btn_AutoPlay"));
    h.run(1);
    EXPECT_EQ(clips(), std::vector<std::string>{});
}

TEST_F(LearnRhymes, KeysIgnoreTheChildDuringAutoplayAndStaySilentWhileTheGateIsShut) {
    enter(2);
    InputController::Instance()->DisableInputForDelay(1);
    pressDown(4);
    h.run(0.15);
    EXPECT_FLOAT_EQ(keyY(4), 132) << "the key did not go down";
    EXPECT_EQ(clips(), std::vector<std::string>{});
    EXPECT_EQ(mode()->totalRhymesWordPlayed, 0);
    find("LearnKey_4")->getComponent<LearnPianoNotesHandler>()->OnPointerUp();
    h.run(1);
    // With autoplay on, a press on the glowing key does not even move it.
    ASSERT_TRUE(h.tap("btn_AutoPlay"));
    h.run(0.1);
    pressDown(csv()->currnetActiveKeyboardIndex);
    h.run(0.15);
    EXPECT_FLOAT_EQ(keyY(csv()->currnetActiveKeyboardIndex), 153);
    // An autoplay press with no active key, and a step past the last tile, do nothing.
    h.run(2);
    waitForGate();
    ASSERT_TRUE(h.tap("btn_AutoPlay"));
    h.run(0.5);
    ASSERT_FALSE(mode()->isAutoPlay);
    csv()->currnetActiveKeyboardIndex = -1;
    mode()->totalRhymesWordPlayed = static_cast<int>(mode()->lstWords.size());
    mode()->OnBtnPressed(0);
    h.run(0.5);
    EXPECT_EQ(mode()->totalRhymesWordPlayed, static_cast<int>(mode()->lstWords.size()));
}

TEST_F(LearnRhymes, EachVoiceSoundsFromItsOwnList) {
    enter(2);
    struct Case {
        const char* tab;
        const char* clip;
    };
    for (Case c : {Case{"Xylophone", "Xylophone_E5"}, Case{"Trumpet", "Trumpet_E4"},
                   Case{"Flute", "Flute_E4"}, Case{"Cat", "Cat_E4"}, Case{"Dog", "Dog_E4"},
                   Case{"Duck", "Duck_E4"}, Case{"Frog", "Frog_E4"}, Case{"Piano", "Piano_E4"}}) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(h.tap(std::string("Tab-") + c.tab));
        EXPECT_EQ(csv()->LearnRhymesSoundType, c.tab);
        mixer().clearEvents();
        LearnPianoNotesHandler::OnRBtnPlay->raise(2);
        h.run(0.1);
        EXPECT_EQ(clips(), std::vector<std::string>{c.clip});
        h.run(0.3);
    }
    // A voice outside the table plays the clip chosen last.
    csv()->LearnRhymesSoundType = "Kazoo";
    mixer().clearEvents();
    LearnPianoNotesHandler::OnRBtnPlay->raise(5);
    h.run(0.1);
    EXPECT_EQ(clips(), std::vector<std::string>{"Piano_E4"});
    // The voice's own list bounds the note: a short list is silent past its end.
    auto* player = find("NotePlayer")->getComponent<LearnPianoRhmes_Play>();
    player->Cat_Sound.resize(3);
    csv()->LearnRhymesSoundType = "Cat";
    mixer().clearEvents();
    LearnPianoNotesHandler::OnRBtnPlay->raise(5);
    LearnPianoNotesHandler::OnRBtnPlay->raise(1);
    h.run(0.1);
    EXPECT_EQ(clips(), std::vector<std::string>{"Cat_D4"});
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/profiles/MultiUserController.h"
#include "shell/GameUIController.h"
#include "tests/modes/picture/PicturePlay.h"

namespace {

using picturetest::Line;
using picturetest::PicturePlay;

std::vector<std::string> names(const std::vector<DisplayPhotoDetails>& list) {
    std::vector<std::string> out;
    for (const auto& d : list) out.push_back(d.PhotoName);
    return out;
}

// The card draws each picture of the play list once before any repeats, and a list of one
// shows that picture again after every draw.
TEST(PictureCard, EveryPictureOnceBeforeAnyRepeats) {
    PicturePlay p;
    p.enter();
    Gameplay_PictureMode* card = p.card();
    const std::vector<std::string> all = names(p.catalogue()->lstOfObject);
    ASSERT_GT(all.size(), 10u);
    // The first picture was drawn at the start: finish its cycle, then watch two whole cycles.
    while (!card->lstOfitemsShownInGameplay.empty()) card->SpawnRandomPicture();
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::multiset<std::string> seen;
        for (size_t i = 0; i < all.size(); ++i) {
            card->SpawnRandomPicture();
            seen.insert(p.shell()->currentScreenItem);
        }
        EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()),
                  std::set<std::string>(all.begin(), all.end()));
        EXPECT_EQ(seen.size(), all.size());
    }

    p.catalogue()->lstOfObject = {DisplayPhotoDetails("Ball", "Common Words")};
    for (int i = 0; i < 3; ++i) {
        card->SpawnRandomPicture();
        EXPECT_EQ(p.shell()->currentScreenItem, "Ball");
        EXPECT_EQ(card->ItemName->text, "Ball");
        EXPECT_TRUE(card->PictureImg->object()->activeSelf());
    }
}

// No enabled picture at all: the card stays empty instead of drawing for ever, nothing is
// narrated or changed, and the close control still shows.
TEST(PictureCard, AnEmptyPlayListNeverHangsAndLeavesTheWayOut) {
    PicturePlay p;
    p.boot();
    ObjectsCategoriesManager* c = p.catalogue();
    for (auto& category : c->ListOfCategories)
        for (auto& sub : category.ListOfSubCategories) sub.IsSubCategoryEnable = false;
    ASSERT_TRUE(p.openPicker());
    p.play();
    ASSERT_TRUE(c->lstOfObject.empty());
    const double entered = p.now();
    p.run(30);
    Gameplay_PictureMode* card = p.card();
    EXPECT_FALSE(card->PictureImg->object()->activeSelf());
    EXPECT_EQ(card->ItemName->text, "");
    EXPECT_TRUE(p.shell()->gameplayCloseTransform->activeSelf());
    EXPECT_TRUE(p.heard("sound: Lion_in", entered).empty());
    EXPECT_TRUE(p.heard("sound: TvSignal", entered).empty());
}

// The lion presents the first picture, then the third or fourth after each of his, with the
// sequence types in turn; the schedule holds with the lion kept away (sound off).
TEST(PictureNarration, TheLionComesOnTheFirstThenEveryThirdOrFourth) {
    PicturePlay p;
    p.enter();
    PictureModeRepeatationManager* s = p.sequencer();
    s->LeftSideObject.reset();  // only the schedule is watched here
    std::vector<int> lionAt, types;
    s->onPlayButtonStartSpineAnimation();
    for (int picture = 1; picture <= 30; ++picture) {
        if (picture > 1) s->onNextButtonStartSpineAnimation();
        s->stopAllCoroutines();
        if (s->isLionAnimation) {
            lionAt.push_back(picture);
            types.push_back(s->LionAnimationRepeatationType);
        }
    }
    ASSERT_GE(lionAt.size(), 7u);
    EXPECT_EQ(lionAt.front(), 1);
    std::set<int> gaps;
    for (size_t i = 1; i < lionAt.size(); ++i) gaps.insert(lionAt[i] - lionAt[i - 1]);
    EXPECT_TRUE(gaps.count(3) || gaps.count(4));
    for (int gap : gaps) EXPECT_TRUE(gap == 3 || gap == 4) << gap;
    for (size_t i = 0; i < types.size(); ++i) EXPECT_EQ(types[i], static_cast<int>(i % 4) + 1);
}

// One plain picture's timeline: the change begins after the name and voice with their tails
// (7 s without a name), 2 s later for "RepeatationNumber" other than 1; the next picture comes
// 0.6 s into the change and its narration 2 s in.
TEST(PictureNarration, PlainTimelineFollowsTheClipsAndTheRepetitionSetting) {
    struct Case {
        int repetition;
        const char* item;  // "Nothing" has no clips
    };
    for (const Case c :
         {Case{1, "Ball"}, Case{2, "Ball"}, Case{1, "Nothing"}, Case{2, "Nothing"}}) {
        SCOPED_TRACE(std::to_string(c.repetition) + " " + c.item);
        PicturePlay p;
        p.enter();
        PictureModeRepeatationManager* s = p.sequencer();
        p.run(0.3);  // the book opens and the lion starts: send him away, narrate plainly
        p.lion()->object()->setActive(false);
        s->stopAllCoroutines();
        p.shell()->currentScreenItem = c.item;
        p.shell()->currentScreenBundle = "Common Words";
        const auto clip = PictureModeRepeatationManager::itemClip();
        const auto voice = PictureModeRepeatationManager::itemVoice();
        ASSERT_EQ(static_cast<bool>(clip), std::string(c.item) == "Ball");
        double expected =
            clip ? 1 + clip->length() + 0.5 + (voice ? voice->length() : 1.0) + 0.5 : 1 + 7;
        if (c.repetition != 1) expected += 2;
        expected += 1;
        double changeAt = -1;
        GamePlayUI::OnNextClickedEvent->join(
            [&] {
                if (changeAt < 0) changeAt = p.now();
            },
            &p);
        s->currentRepeatationType = c.repetition;
        s->isLionAnimation = false;
        const double t0 = p.now();
        s->CalledNextAnimation(0);
        p.run(expected + 0.2);
        GamePlayUI::OnNextClickedEvent->leaveAll(&p);
        ASSERT_GT(changeAt, 0);
        EXPECT_NEAR(changeAt - t0, expected, 0.05);
        // The change: the next picture at 0.6 s, its narration 2 s after the change began.
        const int option = s->currentRepeatationOptionNumber;
        const std::string before = p.shell()->currentScreenItem;
        p.run(changeAt + 0.55 - p.now());
        EXPECT_EQ(p.shell()->currentScreenItem, before);
        p.run(0.1);
        EXPECT_NE(p.shell()->currentScreenItem, before);
        p.run(changeAt + 1.95 - p.now());
        EXPECT_EQ(s->currentRepeatationOptionNumber, option);
        p.run(0.1);
        EXPECT_NE(s->currentRepeatationOptionNumber, option);
    }
}

// With the sound off at the start the lion never shows and nothing is heard, yet the pictures
// change at the pace the clips set.
TEST(PictureNarration, SoundOffHidesTheLionAndKeepsThePace) {
    auto changes = [](bool sound) {
        PicturePlay p;
        p.boot();
        EXPECT_TRUE(AudioManager::Instance()->SetSoundStatus(sound));
        EXPECT_TRUE(p.openPicker());
        p.play();
        std::vector<double> at;
        GamePlayUI::OnNextClickedEvent->join([&] { at.push_back(p.now()); }, &p);
        const double start = p.now();
        PictureModeRepeatationManager* s = p.sequencer();
        s->nextLionGap = [] { return 100; };  // after the first picture only plain ones
        p.run(40);
        GamePlayUI::OnNextClickedEvent->leaveAll(&p);
        if (!sound) {
            EXPECT_FALSE(p.lion()->object()->activeSelf());
            for (const Line& l : p.heard("sound: ", start))
                EXPECT_NE(l.text.find("Music"), std::string::npos) << "only the music: " << l.text;
        }
        for (double& t : at) t -= start;
        return at;
    };
    const std::vector<double> on = changes(true), off = changes(false);
    ASSERT_GE(off.size(), 3u);
    // The first picture is the lion's with the sound on: compare the plain ones after it.
    const std::vector<double> onPlain(on.begin() + 1, on.end());
    for (size_t i = 1; i < std::min(onPlain.size(), off.size()); ++i)
        EXPECT_GT(off[i] - off[i - 1], 4.0) << "the pace follows the clips' lengths";
    EXPECT_LT(off.front(), on.front()) << "no lion to wait for";
}

// A question step ends at the first animation end after its speech and tail; the question
// clips go 1, 2, 3, 1.
TEST(PictureLion, AQuestionEndsAtTheFirstCompletionAfterItsSpeech) {
    PicturePlay p;
    p.enter();
    PictureModeRepeatationManager* s = p.sequencer();
    p.run(0.3);  // the narration starts with the lion's walk-in (step 0, "Side_Step", 1.2 s)
    ASSERT_TRUE(s->isLionAnimation);
    ASSERT_EQ(s->LionAnimationRepeatationType, 1);
    const std::vector<Line> in = p.heard("sound: Lion_in");
    ASSERT_EQ(in.size(), 1u);
    const double t0 = in.front().t;
    p.run(t0 + 1.25 - p.now());
    EXPECT_EQ(s->CurrentOperationId, 1);  // the walk ended with its animation
    const auto question =
        BackgroundMusicController::Instance()->GetAssetBundleSound("What is this_lion_1");
    ASSERT_TRUE(question);
    // Step 1 starts at 1.2 s with "Pointing_SS_R" (1 s), then "Idle" (1 s) until the speech is
    // over: it ends at the first of 2.2, 3.2, … at or after 1.2 + length + 0.6.
    const double speechEnd = 1.2 + question->length() + 0.6;
    double end = 2.2;
    while (end < speechEnd - 1e-6) end += 1.0;
    p.run(t0 + end - 0.05 - p.now());
    EXPECT_EQ(s->CurrentOperationId, 1);
    p.run(0.1);
    EXPECT_EQ(s->CurrentOperationId, 2);

    LionPictureModeSpineAnimation* lion = p.lion();
    const double from = p.now();
    for (int i = 0; i < 3; ++i) {
        lion->startCoroutine(lion->playLionPointingSound(false));
        p.run(3.5);
    }
    std::vector<std::string> asked;
    for (const Line& l : p.heard("sound: What is this_lion_", from)) asked.push_back(l.text);
    EXPECT_EQ(asked,
              (std::vector<std::string>{"sound: What is this_lion_2", "sound: What is this_lion_3",
                                        "sound: What is this_lion_1"}));
}

// The sound-testing buttons go through the play list in order and wrap at both ends.
TEST(PictureSoundTesting, NextAndPreviousWrapAroundThePlayList) {
    PicturePlay p;
    p.boot();
    GameUIController::Instance()->isAPKforSoundTesting = true;
    ASSERT_TRUE(p.openPicker());
    p.play();
    const std::vector<std::string> all = names(p.catalogue()->lstOfObject);
    EXPECT_EQ(p.shell()->currentScreenItem, all.front());
    EXPECT_TRUE(p.card()->object()->find("NextButton")->activeSelf());
    PictureModeRepeatationManager* s = p.sequencer();
    p.run(1.6);  // the play button closed the input gate
    s->onPrevoiusButtonPressed(nullptr);
    p.run(2);
    EXPECT_EQ(p.shell()->currentScreenItem, all.back());
    p.run(1);  // each press closes the gate for 1 s
    s->onNextButtonPressed(nullptr);
    p.run(2);
    EXPECT_EQ(p.shell()->currentScreenItem, all.front());
    EXPECT_FALSE(p.lion()->object()->activeSelf());
}

// 300 changes keep the loaded pictures bounded: each card is read once and stays cached by
// path, never more than the play list holds.
TEST(PictureCard, ThreeHundredChangesKeepTheLoadedPicturesBounded) {
    PicturePlay p;
    p.enter();
    auto* resources = p.e().service<engine::Resources>();
    const size_t pictures = p.catalogue()->lstOfObject.size();
    for (size_t i = 0; i < 2 * pictures; ++i) p.card()->SpawnRandomPicture();  // all seen
    const size_t loaded = resources->loadedCount();
    for (int i = 0; i < 300; ++i) p.card()->SpawnRandomPicture();
    EXPECT_EQ(resources->loadedCount(), loaded);
    for (const auto& d : p.catalogue()->lstOfObject)
        EXPECT_LE(resources->loadCount("Sprites/Gameplay/" + d.PhotoBundle + "/" + d.PhotoName), 1)
            << d.PhotoName;
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Stage.h"
#include "modes/picture/RabbitPictureModeSpineAnimation.h"
#include "tests/modes/picture/PicturePlay.h"

namespace {

using picturetest::Line;
using picturetest::PicturePlay;

TEST(RabbitPresenter, ItsAnBeforeAVowelOfEitherCase) {
    struct Case {
        const char* item;
        bool vowel;
    };
    for (const Case c : {Case{"apple", true}, Case{"Egg", true}, Case{"Umbrella", true},
                         Case{"cat", false}, Case{"Ball", false}, Case{"", false}})
        EXPECT_EQ(RabbitPictureModeSpineAnimation::CheckForVowel(c.item), c.vowel) << c.item;
}

// The rabbit in picture mode, driven by messages as a mode's presenter object would be; its
// reports reach the running sequencer.
struct RabbitRun {
    PicturePlay p;
    RabbitPictureModeSpineAnimation* rabbit = nullptr;

    explicit RabbitRun(bool sound = true) {
        p.boot();
        EXPECT_TRUE(AudioManager::Instance()->SetSoundStatus(sound));
        EXPECT_TRUE(p.openPicker());
        p.play();
        p.run(0.3);
        // The lion's own narration would report too: he leaves, the sequencer waits.
        p.lion()->object()->setActive(false);
        p.sequencer()->stopAllCoroutines();
        engine::Object* o = p.e().stage().createObject("Rabbit", p.card()->object());
        rabbit = o->addComponent<RabbitPictureModeSpineAnimation>();
        p.run(0.1);  // its start step
        p.shell()->currentScreenItem = "Apple";
        p.shell()->currentScreenBundle = "Fruits";
    }
};

// Question clips alternate 1, 2, 1.
TEST(RabbitPresenter, QuestionsAlternateOneAndTwo) {
    RabbitRun r;
    const double from = r.p.now();
    for (int i = 0; i < 3; ++i) {
        r.rabbit->startCoroutine(r.rabbit->rabbitAnsweredQuestion(false));
        r.p.run(4);
    }
    std::vector<std::string> asked;
    for (const Line& l : r.p.heard("sound: What is This_rabbit_", from)) asked.push_back(l.text);
    EXPECT_EQ(asked, (std::vector<std::string>{"sound: What is This_rabbit_1",
                                               "sound: What is This_rabbit_2",
                                               "sound: What is This_rabbit_1"}));
}

// "3;x" is the answer whatever x: "it's an" for Apple, the name and the voice, then one report
// to the sequencer; the rabbit speaks even with the sound off.
TEST(RabbitPresenter, TypeThreeAnswersAtEveryStepWhateverTheSound) {
    for (bool sound : {true, false})
        for (const char* message : {"3;0", "3;2", "3;7"}) {
            SCOPED_TRACE(std::string(message) + (sound ? " sound on" : " sound off"));
            RabbitRun r(sound);
            const int before = r.p.sequencer()->CurrentOperationId;
            const double from = r.p.now();
            ASSERT_TRUE(r.rabbit->object()->sendMessage("ValueInEveryAnimationForLion", message));
            EXPECT_TRUE(r.rabbit->isDoOperationOnSoundComplete);
            EXPECT_FALSE(r.rabbit->isDoOperationOnCompleteStatus);
            r.p.run(6);
            std::vector<std::string> said;
            for (const Line& l : r.p.heard("sound: ", from))
                if (l.text.find("Music") == std::string::npos) said.push_back(l.text);
            EXPECT_EQ(said, (std::vector<std::string>{"sound: its an_rabbit", "sound: Apple",
                                                      "sound: Apple_Voice"}));
            EXPECT_EQ(r.p.sequencer()->CurrentOperationId, before + 1) << "one report";
        }
}

// The rabbit's missing clips take 0.5 s each, so a step still ends.
TEST(RabbitPresenter, MissingClipsWaitHalfASecond) {
    RabbitRun r;
    r.p.shell()->currentScreenItem = "Nothing";
    r.rabbit->itsa_rabbit = nullptr;
    r.rabbit->itsan_rabbit = nullptr;
    const int before = r.p.sequencer()->CurrentOperationId;
    r.rabbit->isDoOperationOnSoundComplete = true;
    r.rabbit->startCoroutine(r.rabbit->rabbitAnsweredQuestion(true));
    r.p.run(1.45);
    EXPECT_EQ(r.p.sequencer()->CurrentOperationId, before);
    r.p.run(0.1);
    EXPECT_EQ(r.p.sequencer()->CurrentOperationId, before + 1);
}

}  // namespace

// The dancing lion and rabbit on small test skeletons (every lion animation a tenth of a second,
// every rabbit one half that, so the rabbit's dance ends within the lion's), so that whole
// cycles run in a few simulated seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "music/instruments/dancers/LionPianoModeSpineController.h"
#include "music/instruments/dancers/PianoModeRabbitSpine.h"
#include "music/instruments/dancers/PianoNoteshandler.h"

namespace {

using Names = std::vector<std::string>;

std::string skeletonXml(const char* name, const Names& animations, const char* length) {
    std::string xml = std::string("<Skeleton name=\"") + name + "\">\n";
    for (const auto& a : animations)
        xml += "  <Animation name=\"" + a + "\" length=\"" + length + "\"/>\n";
    return xml + "</Skeleton>";
}

const Names kLionAnimations{"Entry_P_Mode",    "Idle",
                            "Pointing_DS",     "Dance_Pose_1",
                            "Dance_Loop_1",    "Dance_Loop_1_EB",
                            "Dance_Reverse_1", "Smile_S_Piano",
                            "Dance_Pose_2",    "Dance_Loop_2",
                            "Dance_Loop_2_EB", "Dance_Reverse_2",
                            "Saying_Hiii",     "Dance_Pose_3",
                            "Dance_Loop_3",    "Dance_Loop_3_EB",
                            "Dance_Reverse_3"};
const Names kRabbitAnimations{"Juggling",       "Dance_Step_1",       "Dance_Step_2",
                              "Dance_Step_3",   "Entry_1_R",          "Skateboard_Loop",
                              "Throw_Confetti", "Throw_Confetti_Loop"};

// A dance's loop as the lion plays it: the first play from the pose, then plain and "_EB" by
// turns, `count` plays in all.
Names loops(const std::string& loop, int count) {
    Names out{loop};
    for (int i = 0; i < count - 1; ++i) out.push_back(i % 2 == 0 ? loop : loop + "_EB");
    return out;
}

Names concat(std::initializer_list<Names> parts) {
    Names out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A lion and (when asked) a rabbit on an engine of their own, with what each started.
struct Stage {
    explicit Stage(bool withRabbit) { make(withRabbit); }

    engine::Engine engine;
    engine::Object* lionObject = nullptr;
    engine::Object* rabbitObject = nullptr;
    LionPianoModeSpineController* lion = nullptr;
    PianoModeRabbitSpine* rabbit = nullptr;
    Names lionPlays, rabbitPlays;  // animations in the order they started

    engine::SkeletonAnimation* skeleton(engine::Object* o, const char* name, const Names& all,
                                        const char* length, Names& plays) {
        auto* s = o->addComponent<engine::SkeletonAnimation>();
        auto data = engine::SkeletonData::parse(skeletonXml(name, all, length), name);
        EXPECT_TRUE(data);
        if (data) s->setSkeletonData(*data);
        s->animationState().onStart.join(
            [&plays](engine::TrackEntry& e) { plays.push_back(e.animationName()); });
        return s;
    }

    void make(bool withRabbit) {
        if (withRabbit) {
            rabbitObject = engine.stage().createObject("Rabbit");
            skeleton(rabbitObject, "Rabbit", kRabbitAnimations, "0.05", rabbitPlays);
            rabbit = rabbitObject->addComponent<PianoModeRabbitSpine>();
        }
        lionObject = engine.stage().createObject("Lion");
        skeleton(lionObject, "Lion", kLionAnimations, "0.1", lionPlays);
        lion = lionObject->addComponent<LionPianoModeSpineController>();
    }

    void step() { engine.step(engine.fixedFrame()); }
    // Steps until the lion has started `name` for the `nth` time (at most a simulated minute).
    bool runUntilLionPlays(const std::string& name, int nth = 1) {
        for (int i = 0; i < 3600; ++i) {
            if (std::count(lionPlays.begin(), lionPlays.end(), name) >= nth) return true;
            step();
        }
        return false;
    }
    // What the lion started right after the `nth` start of `name`.
    std::string lionPlaysAfter(const std::string& name, int nth = 1) {
        int seen = 0;
        for (size_t i = 0; i + 1 < lionPlays.size(); ++i)
            if (lionPlays[i] == name && ++seen == nth) return lionPlays[i + 1];
        return "(nothing)";
    }
};

// With no key the three dances follow each other: first, pointing, second, smile, pointing,
// third, smile, pointing, first again; also without a rabbit, when the lion dances alone.
TEST(Dancers, WithoutKeysTheCycleRunsThroughAllThreeDances) {
    const Names cycle =
        concat({{"Entry_P_Mode", "Idle", "Pointing_DS", "Dance_Pose_1"},
                loops("Dance_Loop_1", 16),
                {"Dance_Reverse_1", "Smile_S_Piano", "Pointing_DS", "Dance_Pose_2"},
                loops("Dance_Loop_2", 8),
                {"Dance_Reverse_2", "Saying_Hiii", "Smile_S_Piano", "Pointing_DS", "Dance_Pose_3"},
                loops("Dance_Loop_3", 16),
                {"Dance_Reverse_3", "Smile_S_Piano", "Pointing_DS", "Dance_Pose_1"}});
    for (bool withRabbit : {true, false}) {
        SCOPED_TRACE(withRabbit ? "with the rabbit" : "alone");
        Stage s(withRabbit);
        ASSERT_TRUE(s.runUntilLionPlays("Dance_Pose_1", 2));
        EXPECT_EQ(s.lionPlays, cycle);
    }
}

TEST(Dancers, TheRabbitJugglesEightTimesAndDancesTwentyFourSteps) {
    Stage s(true);
    ASSERT_TRUE(s.runUntilLionPlays("Dance_Pose_1", 2));
    EXPECT_EQ(s.rabbitPlays, concat({Names(8, "Juggling"),
                                     {"Dance_Step_1"},
                                     Names(24, "Dance_Step_2"),
                                     {"Dance_Step_3", "Entry_1_R"}}));
}

// A key counts only when entered after a dance pose has completed; it changes the path at the
// three decision points.
TEST(Dancers, AKeyChangesThePathOnlyWhenEnteredAfterThePose) {
    struct Case {
        const char* keyDuring;   // the lion's animation when the key is entered
        int nth;                 // ... at its nth start
        const char* decision;    // the animation whose end decides
        const char* next;        // what the lion then plays (after the delayed smile if any)
        const char* rabbitNext;  // what the rabbit starts at that moment ("" : nothing checked)
    };
    for (Case c : {
             // Entered during the first pose: cleared when the pose completes.
             Case{"Dance_Pose_1", 1, "Smile_S_Piano", "Pointing_DS", ""},
             Case{"Dance_Loop_1", 3, "Smile_S_Piano", "Dance_Pose_2", "Dance_Step_1"},
             Case{"Dance_Loop_2", 2, "Saying_Hiii", "Dance_Pose_3", "Skateboard_Loop"},
             // A key in the third dance leads from the smile straight into the second dance.
             Case{"Dance_Loop_3", 5, "Smile_S_Piano", "Dance_Pose_2", "Dance_Step_1"},
         }) {
        SCOPED_TRACE(std::string(c.keyDuring) + " " + std::to_string(c.nth));
        Stage fresh(true);
        ASSERT_TRUE(fresh.runUntilLionPlays(c.keyDuring, c.nth));
        PianoNoteshandler::OnNotesClick->raise();
        const int decisionsBefore = static_cast<int>(
            std::count(fresh.lionPlays.begin(), fresh.lionPlays.end(), c.decision));
        ASSERT_TRUE(fresh.runUntilLionPlays(c.decision, decisionsBefore + 1));
        const size_t rabbitBefore = fresh.rabbitPlays.size();
        for (int i = 0;
             i < 120 && fresh.lionPlaysAfter(c.decision, decisionsBefore + 1) == "(nothing)"; ++i)
            fresh.step();
        EXPECT_EQ(fresh.lionPlaysAfter(c.decision, decisionsBefore + 1), c.next);
        if (*c.rabbitNext) {
            EXPECT_NE(std::find(fresh.rabbitPlays.begin() + rabbitBefore, fresh.rabbitPlays.end(),
                                c.rabbitNext),
                      fresh.rabbitPlays.end());
        }
    }
}

// Hiding the panel during the step back from the second dance would leave the lion standing
// still for the rest of the visit; showing the panel again finishes the step.
TEST(Dancers, AStepCutByHidingIsFinishedWhenShownAgain) {
    Stage s(true);
    ASSERT_TRUE(s.runUntilLionPlays("Dance_Reverse_2"));
    for (int i = 0; i < 20; ++i) s.step();  // the reverse has ended; the step waits
    s.lionObject->setActive(false);
    for (int i = 0; i < 300; ++i) s.step();
    EXPECT_EQ(std::count(s.lionPlays.begin(), s.lionPlays.end(), "Saying_Hiii"), 0);
    s.lionObject->setActive(true);
    for (int i = 0; i < 40; ++i) s.step();
    EXPECT_EQ(s.lionPlaysAfter("Dance_Reverse_2"), "Saying_Hiii");
    EXPECT_NEAR(s.lionObject->transform().anchoredPosition.x, 0, 1e-3);
    // And the cycle goes on: the smile, pointing and the third dance.
    EXPECT_TRUE(s.runUntilLionPlays("Dance_Pose_3"));
}

}  // namespace

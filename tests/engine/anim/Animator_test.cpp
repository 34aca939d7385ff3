/*
 * Runs animator controllers, parsed from the texts below, through simulated frames and checks the
 * states entered, the events sent and the values keyed onto objects. The door tests use the
 * fixture's fixed frame and log states and events in one list; the key tests step their own engine
 * by an eighth of a second, which a double holds exactly. After setting a trigger, bool or
 * integer, the tests run on for some frames before they look for its effect. The last test gives
 * malformed controllers to the parser.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

namespace {

// Idle loops, Opening leaves by itself at its end, and Open stays until a condition holds. "Open"
// is both a trigger and a state, so setTrigger("Open") starts the way through Opening while
// play("Open") jumps straight to the state.
constexpr const char* kDoor = R"(<AnimatorController default="Idle">
  <State name="Idle" length="1" loop="true">
    <Event time="0.5" function="Blink"/>
    <Transition trigger="Open" to="Opening"/>
  </State>
  <State name="Opening" length="0.5">
    <Event time="0" function="PlaySound" param="creak"/>
    <Event time="0.4" function="Flash"/>
    <Transition exit="true" to="Open"/>
  </State>
  <State name="Open" length="1">
    <Transition bool="closed" value="true" to="Idle"/>
    <Transition int="wind" greater="2" to="Idle"/>
  </State>
  <AnyState><Transition trigger="Reset" to="Idle"/></AnyState>
</AnimatorController>)";

// Receives the animation events: two as message handlers, one as a bound method.
struct DoorSounds : Component {
    // SetUp fills in log and now after adding the component; the handlers read them when an event
    // arrives, not when they are registered.
    std::vector<std::string>* log = nullptr;
    std::function<double()> now;
    void awake() override {
        onMessage("Blink", [this](std::string_view) { log->push_back("Blink@" + t()); });
        onMessage("PlaySound", [this](std::string_view p) {
            log->push_back("PlaySound(" + std::string(p) + ")@" + t());
        });
        bindMethod("Flash", [this] { log->push_back("Flash@" + t()); });
    }
    std::string t() { return test::AnimFixture::stamp(now()); }
};

class AnimatorTest : public test::AnimFixture {
  protected:
    Animator* animator = nullptr;

    void SetUp() override {
        auto* sounds = box->addComponent<DoorSounds>();
        sounds->log = &events;
        sounds->now = [this] { return now(); };
        animator = box->addComponent<Animator>();
        // Joined before the controller is set, so entering the default state is logged too; that
        // is why the logs begin with "Idle".
        animator->onStateEntered.join([this](const std::string& s) { events.push_back(s); });
        auto controller = AnimatorController::parse(kDoor, "Door");
        ASSERT_TRUE(controller);
        animator->setController(*controller);
    }
};

TEST_F(AnimatorTest, TriggerChangesStateAndEventsFireOnce) {
    runUntil(0.6);
    animator->setTrigger("Open");
    runUntil(3);
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_FALSE(animator->isTriggerSet("Open")) << "the transition used the trigger up";
    // The trigger is taken one frame after 0.6, and that frame already counts as time in Opening.
    // So the event at 0 shows at 0.617 while the one at 0.4 shows at 1.000.
    EXPECT_EQ(events, (std::vector<std::string>{"Idle", "Blink@0.500", "Opening",
                                                "PlaySound(creak)@0.617", "Flash@1.000", "Open"}));
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventEveryLoop) {
    runUntil(2.6);
    EXPECT_EQ(events,
              (std::vector<std::string>{"Idle", "Blink@0.500", "Blink@1.500", "Blink@2.500"}));
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateUsesItOrItIsReset) {
    animator->play("Open");
    animator->setTrigger("Open");  // Open has no transition on it: it stays set
    runUntil(0.5);
    EXPECT_EQ(animator->currentStateName(), "Open");
    // Open now leaves for Idle, and Idle uses the waiting trigger. Opening lasts 0.5 s, so it is
    // still current at 0.55.
    animator->setBool("closed", true);
    runUntil(0.55);
    EXPECT_EQ(animator->currentStateName(), "Opening") << "back in Idle, the waiting trigger fires";

    animator->play("Open");
    animator->setTrigger("Open");
    // closed is still true, so Open goes to Idle as before, but without the trigger it stays
    // there.
    animator->resetTrigger("Open");
    runUntil(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, IntegerConditionsAndAnyState) {
    animator->play("Open");
    // greater is strict: 2 is not above 2, so the state holds until the value is 3.
    animator->setInteger("wind", 2);
    runUntil(0.5);
    EXPECT_EQ(animator->currentStateName(), "Open");
    animator->setInteger("wind", 3);
    runUntil(0.55);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->setTrigger("Open");
    runUntil(0.6);
    // Opening has no transition of its own on Reset, so the AnyState one applies. Without it
    // Opening would still be running at 0.65.
    animator->setTrigger("Reset");
    runUntil(0.65);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, DisabledAnimatorIsFrozen) {
    animator->play("Opening");
    runUntil(0.2);
    animator->setEnabled(false);
    runUntil(5);
    EXPECT_EQ(animator->currentStateName(), "Opening");
    EXPECT_NEAR(animator->stateTime(), 0.2, 1e-6);
    animator->setEnabled(true);
    // Frozen at 0.2, Opening needs another 0.2 s to reach Flash at 0.4, so the event comes at 5.2.
    runUntil(5.21);
    EXPECT_EQ(events, (std::vector<std::string>{"Idle", "Opening", "PlaySound(creak)@0.017",
                                                "Flash@5.200"}));
}

TEST_F(AnimatorTest, UnknownStatesAndUnheardEventsAreLoggedOnce) {
    LogCapture log;
    EXPECT_FALSE(animator->play("Flying"));
    EXPECT_EQ(animator->currentStateName(), "Idle");
    Component::destroy(box->getComponent<DoorSounds>());
    runUntil(2.6);  // three Blinks with nobody listening
    // One error for the state that does not exist and one for the first Blink; the repeats at 1.5
    // and 2.5 add none.
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_TRUE(log.contains("'Blink' has no receiver"));
}

// A face that rests, and on "Laugh" bobs and swells (a looping state) while its mouth tilts.
constexpr const char* kFace = R"(<AnimatorController default="Rest">
  <State name="Rest" length="1" loop="true">
    <Transition trigger="Laugh" to="Laugh"/>
  </State>
  <State name="Laugh" length="1" loop="true">
    <Key property="scale" curve="0:1;0.5:2;1:1"/>
    <Key property="y" curve="0:0;0.5:10;1:0"/>
    <Key part="Mouth" property="rotation" curve="0:0;1:90"/>
    <Key part="Mouth" property="alpha" curve="0:0;0.5:1"/>
    <Key part="Missing" property="x" curve="0:5"/>
  </State>
</AnimatorController>)";

// One curve names a part, "Missing", that the face does not have; the other keys must work all the
// same.
TEST(AnimatorKeys, TheCurrentStateKeysItsPartsAndLoopsThem) {
    Engine engine;
    Object* face = engine.stage().createObject("Face");
    Object* mouth = engine.stage().createObject("Mouth", face);
    auto* image = mouth->addComponent<Graphic>();
    auto* animator = face->addComponent<Animator>();
    auto controller = AnimatorController::parse(kFace, "Face");
    ASSERT_TRUE(controller) << controller.error().message;
    animator->setController(*controller);
    auto runUntil = [&](double t) {
        while (engine.clock().time() < t - 1e-9) engine.step(0.125);
    };
    runUntil(0.5);
    EXPECT_FLOAT_EQ(face->transform().localScale.x, 1) << "a state without keys leaves looks be";
    animator->setTrigger("Laugh");
    // The next frame takes the trigger and moves the laugh's time on by its own length.
    runUntil(1.0);  // half-way
    // Four frames of 0.125 put the laugh at 0.5, where the scale is 2 and y is 10. Mouth's
    // rotation runs from 0 to 90 over the whole second, so it stands at 45.
    EXPECT_NEAR(face->transform().localScale.x, 2, 1e-4);
    EXPECT_NEAR(face->transform().localScale.y, 2, 1e-4);
    EXPECT_NEAR(face->transform().anchoredPosition.y, 10, 1e-4);
    EXPECT_NEAR(mouth->transform().localEulerAngles.z, 45, 1e-3);
    EXPECT_NEAR(image->color.a, 1, 1e-4);
    runUntil(1.75);  // a quarter into the second loop
    // 1.25 s into a looping state of one second is 0.25 on its curve, half-way from 1 to 2.
    EXPECT_NEAR(face->transform().localScale.x, 1.5, 1e-4) << "the keys loop with the state";
    EXPECT_NEAR(mouth->transform().localEulerAngles.z, 22.5, 1e-3);
    animator->setEnabled(false);
    // Running on, the state would reach 0.5 of the loop and a scale of 2.
    runUntil(2.0);
    EXPECT_NEAR(face->transform().localScale.x, 1.5, 1e-4) << "a disabled animator is frozen";
}

// A button that flashes a colour and shows its pressed picture for a moment.
constexpr const char* kButton = R"(<AnimatorController default="Rest">
  <State name="Rest" length="1" loop="true">
    <Transition trigger="Pressed" to="Pressed"/>
  </State>
  <State name="Pressed" length="1">
    <Key property="color" values="0:#FFFFFF;0.5:#000000FF;1:#FFFFFF"/>
    <Key property="sprite" values="0:Sprites/Down;0.5:Sprites/Up"/>
  </State>
</AnimatorController>)";

TEST(AnimatorKeys, ColourKeysBlendAndSpriteKeysHoldUntilTheNext) {
    Engine engine;
    Object* button = engine.stage().createObject("Button");
    auto* image = button->addComponent<Image>();
    // Starts with the picture the state ends on, so finding Down in between shows that the key
    // wrote it.
    image->spritePath = "Sprites/Up";
    auto* animator = button->addComponent<Animator>();
    auto controller = AnimatorController::parse(kButton, "Button");
    ASSERT_TRUE(controller) << controller.error().message;
    animator->setController(*controller);
    auto runUntil = [&](double t) {
        while (engine.clock().time() < t - 1e-9) engine.step(0.125);
    };
    runUntil(0.25);
    animator->setTrigger("Pressed");
    // Times are on the engine's clock, and the state counts from 0.25: at 0.5 it is 0.25 in,
    // half-way from white to black; at 2.0 it is 1.75 in, past the last keys, whose values stay.
    // The keys are greys, so comparing red is enough.
    struct Sample {
        double at;
        float grey;
        const char* sprite;
    };
    // The next frame takes the trigger and runs its whole length into the state.
    const Sample samples[] = {{0.5, 0.5f, "Sprites/Down"},
                              {0.75, 0.0f, "Sprites/Up"},
                              {1.0, 0.5f, "Sprites/Up"},
                              {2.0, 1.0f, "Sprites/Up"}};
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        runUntil(s.at);
        EXPECT_NEAR(image->color.r, s.grey, 1e-3);
        EXPECT_EQ(image->spritePath, s.sprite);
    }
}

TEST(AnimatorControllerTest, BadControllersNameTheLine) {
    struct Case {
        const char* xml;
        const char* says;
    };
    const Case cases[] = {
        {"<AnimatorController>\n<State name=\"A\">\n<Transition trigger=\"t\" to=\"B\"/>"
         "</State></AnimatorController>",
         "Bad:3: no state named 'B'"},
        {"<AnimatorController>\n<State name=\"A\"><Transition to=\"A\"/></State>"
         "</AnimatorController>",
         "Bad:2: a Transition needs"},
        {"<AnimatorController default=\"Z\"><State name=\"A\"/></AnimatorController>",
         "no state named 'Z'"},
        {"<AnimatorController>\n\n<State name=\"A\" length=\"-1\"/></AnimatorController>",
         "Bad:3: length"},
        {"<AnimatorController/>", "at least one State"},
        {"<AnimatorController>\n<State name=\"A\">\n<Key property=\"size\" curve=\"0:1\"/>"
         "</State></AnimatorController>",
         "Bad:3: a Key's property"},
        {"<AnimatorController>\n<State name=\"A\"><Key property=\"x\" curve=\"one\"/>"
         "</State></AnimatorController>",
         "Bad:2: a Key's curve"},
        {"<AnimatorController><State name=\"A\"><Key property=\"x\"/></State>"
         "</AnimatorController>",
         "a Key needs a curve"},
        {"<AnimatorController>\n<State name=\"A\"><Key property=\"color\" "
         "values=\"0:#FFF;0.5:red\"/></State></AnimatorController>",
         "Bad:2: a Key's colour"},
        {"<AnimatorController><State name=\"A\"><Key property=\"sprite\" "
         "values=\"0.5:Sprites/A;0:Sprites/B\"/></State></AnimatorController>",
         "rising time"},
        {"<AnimatorController><State name=\"A\"><Key property=\"sprite\"/></State>"
         "</AnimatorController>",
         "a Key needs values"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the count of one belongs to this parse.
        LogCapture log;
        auto controller = AnimatorController::parse(c.xml, "Bad");
        ASSERT_FALSE(controller) << c.xml;
        EXPECT_NE(controller.error().message.find(c.says), std::string::npos)
            << controller.error().message;
        EXPECT_EQ(log.errorCount(), 1);
    }
}

}  // namespace

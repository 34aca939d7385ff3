/*
 * Exercises the input gate, a static open or closed state that timed closes, plain closes and the
 * back key all go through. Each test builds a Gate, closes it through the controller, advances the
 * engine and reads the state back through canInput(). The timed tests sample just before and just
 * after the expected reopening.
 */
#include "foundation/input/InputController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/PlaceServices.h"

namespace {

struct Gate {
    engine::Engine e;
    InputController* input = testsupport::placeService<InputController>(e);
    void run(double seconds) { e.runFor(seconds); }
};

TEST(InputGate, ALaterCloseReplacesThePendingReopeningEvenWhenShorter) {
    Gate g;
    EXPECT_TRUE(InputController::canInput()) << "open at start";
    g.input->DisableInputForDelay(2.5);
    g.run(0.1);
    g.input->DisableInputForDelay(0.5);
    // The second close came at 0.1 s and lasts 0.5 s, so the gate reopens at 0.6 s; the checks
    // fall at 0.55 s and 0.65 s.
    g.run(0.45);
    EXPECT_FALSE(InputController::canInput());
    g.run(0.1);  // 0.65 s after the first call
    EXPECT_TRUE(InputController::canInput());
    g.run(2.0);
    EXPECT_TRUE(InputController::canInput());
}

TEST(InputGate, CountsRealTimeSoAPausedGameStillReopens) {
    Gate g;
    g.e.clock().setTimeScale(0);
    g.input->DisableInputForDelayKeyBoard(0.5);
    g.run(0.45);
    EXPECT_FALSE(InputController::canInput());
    g.run(0.1);
    EXPECT_TRUE(InputController::canInput());
}

TEST(InputGate, ADelayOfZeroOrLessOpensWithinTheCall) {
    for (double delay : {0.0, -1.0}) {
        Gate g;
        g.input->DisableInputForDelay(delay);
        // No frame runs after the call, so a reopening left to the next step would fail here.
        EXPECT_TRUE(InputController::canInput()) << delay;
    }
}

TEST(InputGate, DisableAndEnableCancelThePendingReopening) {
    Gate g;
    g.input->DisableInputForDelay(0.3);
    g.input->DisableInput();
    g.run(1);
    EXPECT_FALSE(InputController::canInput()) << "closed until opened";

    g.input->DisableInputForDelay(0.3);
    g.input->EnableInput();
    EXPECT_TRUE(InputController::canInput());
    g.input->DisableInput();
    // Runs well past the 0.3 s of the cancelled delay, which would otherwise have opened the gate.
    g.run(1);
    EXPECT_FALSE(InputController::canInput()) << "the cancelled re-opening never runs";
}

TEST(InputGate, TheBackKeyIsHandedOnOnlyWhenTheGateAllowsIt) {
    struct Case {
        const char* what;
        bool gateOpen, helpUp, listening;
        int raised;
    };
    const Case cases[] = {
        {"open gate", true, false, true, 1},
        {"closed gate", false, false, true, 0},
        {"first-run help up", true, true, true, 0},
        {"nobody listening", true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gate g;
        std::vector<bool> raised;  // the ignoreTouch of each raise
        if (c.listening)
            InputController::OnBackButtonPressedEvent->join(
                [&](bool ignoreTouch) { raised.push_back(ignoreTouch); });
        if (!c.gateOpen) g.input->DisableInput();
        g.input->IsIntialHelpEnable = c.helpUp;
        g.input->handleBackKey();
        // The back key never asks to pass a closed gate.
        EXPECT_EQ(raised, std::vector<bool>(c.raised, false));
    }
}

TEST(InputGate, ANewRunStartsOpen) {
    {
        Gate g;
        g.input->DisableInput();
    }
    // canInput() is static, so the closed state left by the destroyed gate would show here if it
    // carried over.
    Gate next;
    EXPECT_TRUE(InputController::canInput());
}

}  // namespace

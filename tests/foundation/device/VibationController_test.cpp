/*
 * Drives the vibration controller against a fake motor, with a fresh engine for each row, and
 * compares the pulses the fake recorded.
 */
#include "foundation/device/VibationController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/services/FakeVibrator.h"
#include "tests/support/PlaceServices.h"

namespace {

TEST(VibationController, VibratesForTheLengthAskedOnlyWhereThereIsAMotor) {
    struct Case {
        const char* what;
        bool service, present;
        std::vector<std::int64_t> pulses;
    };
    const Case cases[] = {
        {"a phone with a vibrator", true, true, {250, 250}},
        {"a device that reports no vibrator", true, false, {}},
        {"no vibrator service at all", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine e;
        auto fake = std::make_shared<engine::FakeVibrator>();
        fake->present = c.present;
        // Left unregistered, the fake still exists, so its empty pulse list shows that nothing
        // reached it.
        if (c.service) e.services().set<engine::Vibrator>(fake);
        engine::LogCapture log;
        VibationController* vibration = testsupport::placeService<VibationController>(e);
        vibration->Vibrate(250);  // before the start step too
        e.step(1.0 / 60);
        vibration->Vibrate(250);
        // Both calls count, giving {250, 250}: the one before the first step is not lost. The log
        // line is expected even where no pulse follows.
        EXPECT_EQ(fake->pulses, c.pulses);
        EXPECT_TRUE(log.contains("Vibration InMethod ..."));
    }
}

}  // namespace

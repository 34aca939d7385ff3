/*
 * Follows effects from their showing, through the move from the screen to the pool root, to lying
 * idle in the pool. Two things can send an effect back, its own timer and a shared event that the
 * test raises; the first one counts and the other must then do nothing. Progress is read from the
 * effect's parent and its active state.
 */
#include "foundation/effects/ParticleDespawner.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "foundation/effects/ParticleDespawnSignal.h"
#include "tests/foundation/effects/PoolRun.h"

namespace {

// An effect with Delay 1 shown at time 0: when it leaves its user's screen and when it is idle
// in the pool again, with or without the book's particle-clear event.
TEST(ParticleDespawner, GoesBackOnItsOwnTimerOrOnTheBooksEvent) {
    struct Case {
        const char* what;
        bool automatic;
        std::optional<double> eventAt;
        double leavesAt, idleAt;  // 0: not within 5 s
    };
    const Case cases[] = {
        {"its own timer", true, std::nullopt, 1.0, 2.0},
        {"the book opens first; its timer does nothing more", true, 0.5, 0.5, 1.5},
        {"the event after the timer changes nothing", true, 1.5, 1.0, 2.0},
        {"not automatic stays until the event", false, 3.0, 3.0, 4.0},
        {"not automatic and no event", false, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        effecttest::PoolRun r;
        r.addEffect("screen_edge_Star",
                    std::string("<ParticleDespawner Delay=\"1\" isAutomaticDespawner=\"") +
                        (c.automatic ? "true" : "false") + "\"/>");
        r.frame();
        const double t0 = r.e.clock().time();
        engine::LogCapture log;
        engine::Object* effect = ParticleSpawner::Spawn("screen_edge_Star", {}, r.screen).get();
        ASSERT_NE(effect, nullptr);

        double left = 0, idle = 0;
        bool raised = false;
        // Five seconds reach past the latest expected time, 4 s, so a value still 0 afterwards
        // means that it did not happen.
        while (r.e.clock().time() < t0 + 5) {
            const double t = r.e.clock().time() - t0;
            // The tolerance keeps rounding in the summed frame times from delaying the event by a
            // frame.
            if (c.eventAt && !raised && t >= *c.eventAt - 1e-9) {
                ParticleDespawnSignal::onParticleDespawner->raise();
                raised = true;
            }
            // Zero stands for not seen yet, so only the first frame in the new state is recorded.
            if (!left && effect->parent() == r.root) left = t;
            if (!idle && !effect->activeSelf()) idle = t;
            r.frame();
        }
        EXPECT_NEAR(left, c.leavesAt, 0.05);
        // Idling follows one Delay after leaving: an event at 0.5 gives 1.5. An event at 1.5,
        // after the timer fired at 1.0, must leave it at 2.0 and not push it to 2.5.
        EXPECT_NEAR(idle, c.idleAt, 0.05);
        EXPECT_EQ(log.errorCount(), 0) << "sent back once per showing: " << log.text();
    }
}

TEST(ParticleDespawner, EachShowingMaySendItBackOnceAgain) {
    effecttest::PoolRun r;
    r.addEffect("bubbles", "<ParticleDespawner Delay=\"0\" isAutomaticDespawner=\"false\"/>");
    r.frame();
    engine::Object* first = ParticleSpawner::Spawn("bubbles", {}, r.screen).get();
    ParticleDespawnSignal::onParticleDespawner->raise();
    // With Delay 0 a single frame is enough for the effect to go idle.
    r.frame();
    ASSERT_FALSE(first->activeSelf());

    engine::Object* again = ParticleSpawner::Spawn("bubbles", {}, r.screen).get();
    ASSERT_EQ(again, first) << "the pool reuses its idle effect";
    // The flag must be down again on reuse, or the second event would be ignored as a repeat.
    EXPECT_FALSE(again->getComponent<ParticleDespawner>()->isTransformDespawn);
    ParticleDespawnSignal::onParticleDespawner->raise();
    r.frame();
    EXPECT_FALSE(again->activeSelf());
    EXPECT_EQ(ParticleDespawnSignal::onParticleDespawner->count(), 0u)
        << "an idle effect no longer listens";
}

}  // namespace

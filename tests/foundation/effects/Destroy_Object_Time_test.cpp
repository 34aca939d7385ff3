/*
 * Starts a one-second removal timer, directly or by message, and checks whether the object
 * survives when it is hidden on the way.
 */
#include "foundation/effects/Destroy_Object_Time.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

TEST(Destroy_Object_Time, DestroysAfterTheTimeUnlessHiddenFirst) {
    struct Case {
        const char* what;
        bool byMessage;
        bool hideAtHalf;
        bool aliveAfter;
    };
    const Case cases[] = {
        {"called directly", false, false, false},
        {"through the message of that name", true, false, false},
        {"hidden before the time", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine e;
        engine::Object* o = e.stage().createObject("Sticker");
        auto* timer = o->addComponent<Destroy_Object_Time>();
        engine::Ref<engine::Object> sticker(o);
        if (c.byMessage) {
            o->sendMessage("RemoveGameObjectAfterTime", "1");
        } else {
            timer->RemoveGameObjectAfterTime(1);
        }
        e.runFor(0.5);
        if (c.hideAtHalf) o->setActive(false);
        e.runFor(0.45);
        // 0.95 s have passed, just short of the limit, so the object must exist in all three
        // cases.
        ASSERT_TRUE(sticker);
        // Hiding cancels the countdown and does not merely pause it: a paused one would have 0.5 s
        // left and end within the next run.
        if (c.hideAtHalf) o->setActive(true);
        e.runFor(1.0);
        EXPECT_EQ(static_cast<bool>(sticker), c.aliveAfter);
    }
}

}  // namespace

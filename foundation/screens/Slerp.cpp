/*
 * Moves an object along a curved path: each start draws a random sideways bow, and a coroutine
 * then places the object every frame from the elapsed time.
 */
#include "foundation/screens/Slerp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/ui/RectLayout.h"

void Slerp::startAnimation(engine::Vec3 sPos, engine::Vec3 ePos) {
    engine::Random& random = engine().random();
    const engine::Vec3 bow{random.range(-kMaxBow, kMaxBow), random.range(-kMaxBow, kMaxBow), 0};
    // A flight still under way ends here, otherwise two coroutines would both set the position.
    stopCoroutine("fly");
    startCoroutine("fly", fly(sPos, ePos, bow));
}

engine::Co Slerp::fly(engine::Vec3 from, engine::Vec3 to, engine::Vec3 bow) {
    const double begin = engine().clock().time();
    for (;;) {
        const double elapsed = engine().clock().time() - begin;
        // A zero or negative timeToTravel gives p = 1, which avoids the division and lands at
        // once.
        const float p =
            timeToTravel > 0 ? static_cast<float>(std::min(1.0, elapsed / timeToTravel)) : 1.0f;
        if (p >= 1) {
            engine::setWorldPosition(object(), to);  // lands exactly, whatever sin(π) rounds to
            co_return;
        }
        // The offset is 0 at both ends and greatest halfway: at p = 0.5 the sine is 1, so a bow of
        // 2 on x shifts the midpoint by 2.
        const float side = std::sin(std::numbers::pi_v<float> * p);
        engine::setWorldPosition(object(), engine::lerp(from, to, p) + bow * side);
        co_await engine::nextFrame();
    }
}

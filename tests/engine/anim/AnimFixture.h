#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"

namespace engine::test {

// An engine stepped by a fixed frame, one object to animate, and a log of what happened when.
class AnimFixture : public ::testing::Test {
  protected:
    Engine engine;
    Tweens& tweens = Tweens::of(engine);
    Object* box = engine.stage().createObject("Box");
    std::vector<std::string> events;

    // Steps whole frames until the simulated clock reads `seconds`.
    void runUntil(double seconds) {
        while (engine.clock().time() < seconds - 1e-9) engine.step(engine.fixedFrame());
    }
    double now() const { return engine.clock().time(); }
    // A callback that logs `what` with the time it ran.
    std::function<void()> mark(std::string what) {
        return [this, what] { events.push_back(what + "@" + stamp(now())); };
    }

  public:
    static std::string stamp(double t) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", t);
        return buf;
    }
};

}  // namespace engine::test

/*
 * Gives UI tests an engine, a 1000 x 500 screen and a root canvas, plus helpers to build rects and
 * compare them. `SetUp` creates the screen and canvas, so a derived fixture calls it before using
 * `canvas` or `rect()`.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"

namespace engine::test {

// The defaults centre a 100 x 100 rect in its parent. With stretched anchors `size` is added to
// the anchored span, so {0, 0} fills the parent and {-20, -20} leaves 10 units on each side.
struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pos;
    Vec2 size{100, 100};
    float scale = 1;
};

// An engine with a screen of a known size and one root canvas (no scaler: 1 unit = 1 pixel).
class UiFixture : public ::testing::Test {
  protected:
    Engine engine;
    Screen* screen = nullptr;
    Object* canvas = nullptr;

    void SetUp() override {
        // The engine's services hold the screen; this pointer only borrows it.
        screen = engine.services().set(std::make_shared<Screen>(ScreenMetrics{1000, 500, {}}));
        canvas = engine.stage().createObject("Canvas");
        canvas->transform().isRect = true;
        canvas->addComponent<Canvas>();
    }

    Object* rect(Object* parent, std::string name, const RectSpec& s = {}) {
        Object* o = engine.stage().createObject(std::move(name), parent);
        Transform& t = o->transform();
        t.isRect = true;
        t.anchorMin = s.anchorMin;
        t.anchorMax = s.anchorMax;
        t.pivot = s.pivot;
        t.anchoredPosition = s.pos;
        t.sizeDelta = s.size;
        t.localScale = {s.scale, s.scale, 1};
        return o;
    }
};

inline void expectRectNear(Rect actual, Rect expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.width, expected.width, eps);
    EXPECT_NEAR(actual.height, expected.height, eps);
}

}  // namespace engine::test

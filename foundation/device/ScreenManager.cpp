/*
 * Answers each query from a fresh measurement; nothing is cached, so results follow a rotation or
 * resize at once. The measurement pairs the screen's size with its safe area, and the public
 * functions convert that pair into fractions, margins or ratios. Sizes and margins are cut to
 * whole pixels by the int casts.
 */
#include "foundation/device/ScreenManager.h"

#include <algorithm>
#include <sstream>

#include "engine/core/ClassWide.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

namespace {

struct Measure {
    float width = 0, height = 0;
    engine::Rect safe;
};

// Without a current engine the width and height stay 0, which the functions that divide test for.
Measure measure() {
    Measure m;
    if (!engine::hasCurrentEngine()) return m;
    engine::Engine& e = engine::currentEngine();
    const engine::ScreenMetrics metrics = engine::Screen::metricsOf(e);
    m.width = float(metrics.width);
    m.height = float(metrics.height);
    if (const auto* screen = e.service<engine::Screen>()) {
        m.safe = screen->safeArea();
    } else {
        // With no screen service the whole screen counts as safe, so the margins come out as 0.
        m.safe = {0, 0, m.width, m.height};
    }
    return m;
}

// Orientation does not matter: 1080 × 1920 and 1920 × 1080 both give 1.78. The result 0 marks a
// missing side.
float longOverShort(float a, float b) {
    const float shorter = std::min(a, b);
    return shorter > 0 ? std::max(a, b) / shorter : 0;
}

}  // namespace

engine::Rect ScreenManager::GetSafeArea() {
    return measure().safe;
}

engine::Rect ScreenManager::GetSafeAreaCameraRect() {
    const Measure m = measure();
    const engine::Rect& s = m.safe;
    engine::Rect fraction{0, 0, 1, 1};
    if (m.width > 0 && m.height > 0) {
        // On a 1000 × 2000 screen, a safe area with y 100 and height 1800 gives y 0.05 and height
        // 0.9.
        fraction = {s.x / m.width, s.y / m.height, s.width / m.width, s.height / m.height};
    }
    std::ostringstream area, parts;
    area << s.height << " :: " << s.y << " :: " << s.width << " : " << s.x;
    parts << fraction.height << " :: " << fraction.y << " :: " << fraction.width << " : "
          << fraction.x;
    engine::Log::info(area.str());
    engine::Log::info(parts.str());
    return fraction;
}

int ScreenManager::GetScreenWidth(bool safeWidth) {
    const Measure m = measure();
    return int(safeWidth ? m.safe.width : m.width);
}

int ScreenManager::GetScreenHeight(bool safeHeight) {
    const Measure m = measure();
    return int(safeHeight ? m.safe.height : m.height);
}

int ScreenManager::GetSafeAreaLeft() {
    return int(measure().safe.x);
}

int ScreenManager::GetSafeAreaRight() {
    const Measure m = measure();
    // What is left beside the safe area: 2000 wide, with safe x 100 and safe width 1800, leaves
    // 100.
    return int(m.width - m.safe.width - m.safe.x);
}

int ScreenManager::GetSafeAreaTop() {
    return int(measure().safe.y);
}

int ScreenManager::GetSafeAreaBottom() {
    const Measure m = measure();
    return int(m.height - m.safe.height - m.safe.y);
}

float ScreenManager::GetChangedAspect() {
    const Measure m = measure();
    const float screenAspect = longOverShort(m.width, m.height);
    const float safeAspect = longOverShort(float(int(m.safe.width)), float(int(m.safe.height)));
    if (screenAspect <= 0 || safeAspect <= 0) return 1;
    // A 1000 × 2000 screen with a 1000 × 1800 safe area gives 2 / 1.8, about 1.11.
    return screenAspect / safeAspect;
}

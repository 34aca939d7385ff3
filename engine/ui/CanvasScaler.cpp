#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Screen.h"

namespace engine {

float CanvasScaler::scaleFactor() const {
    ScreenMetrics m = Screen::metricsOf(engine());
    return scaleFor({float(m.width), float(m.height)}, referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::scaleFor(Vec2 screen, Vec2 reference, float match) {
    // A zero or negative size has no logarithm: such a canvas stays unscaled.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    match = std::clamp(match, 0.0f, 1.0f);
    float w = std::log(screen.x / reference.x);
    float h = std::log(screen.y / reference.y);
    return std::exp(lerp(w, h, match));
}

}  // namespace engine

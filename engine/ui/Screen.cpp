/*
 * Stores size changes, resolves the safe area, and answers static lookups from the engine's
 * registered screen or, without one, from default values.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Engine.h"

namespace engine {

Rect Screen::safeArea() const {
    if (metrics_.safeArea.width <= 0 || metrics_.safeArea.height <= 0)
        return {0, 0, float(metrics_.width), float(metrics_.height)};
    return metrics_.safeArea;
}

void Screen::setSize(int width, int height) {
    if (width == metrics_.width && height == metrics_.height) return;
    metrics_.width = width;
    metrics_.height = height;
    // Raised after both values are stored, so handlers read the new size; an unchanged size never
    // gets here.
    onResize.raise();
}

ScreenMetrics Screen::metricsOf(const Engine& engine) {
    if (const Screen* s = engine.service<Screen>()) return s->metrics();
    return {};
}

Vec2 Screen::toWindowPixels(const Engine& engine, Vec2 screenPoint) {
    if (const Screen* s = engine.service<Screen>()) return s->toWindowPixels(screenPoint);
    return Screen().toWindowPixels(screenPoint);
}

}  // namespace engine

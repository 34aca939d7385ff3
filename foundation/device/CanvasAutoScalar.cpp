/*
 * Derives the canvas's reference size from the screen's width-to-height ratio and publishes it
 * class-wide, also to OrientationDetector, which swaps the two numbers when the screen turns.
 */
#include "foundation/device/CanvasAutoScalar.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "foundation/device/OrientationDetector.h"

engine::ClassWide<engine::Vec2> CanvasAutoScalar::lastReferenceResolution{engine::Vec2{1136, 640}};
engine::ClassWide<float> CanvasAutoScalar::currentCanvasScalerHeight{640.0f};

void CanvasAutoScalar::awake() {
    auto* scaler = object()->getComponent<engine::CanvasScaler>();
    const engine::ScreenMetrics m = engine::Screen::metricsOf(engine());
    if (m.width > 0 && m.height > 0) {
        screenAspect = float(m.width) / float(m.height);
        canvasHeight = kDesignWidth / screenAspect;
        // A 1024 × 768 screen has aspect 1.333, so the height becomes 1136 / 1.333 = 852. The
        // design's own 1.775 also enters here and stays at 640.
        if (scaler && screenAspect <= screenDefaultAspect) {
            scaler->referenceResolution = {kDesignWidth, canvasHeight};
            lastReferenceResolution = scaler->referenceResolution;
        }
        currentCanvasScalerHeight = canvasHeight;
    }
    // Outside the area check, so that without a measured screen the detector still gets the
    // stage's own reference size.
    if (scaler) {
        OrientationDetector::referenceWidth = scaler->referenceResolution.x;
        OrientationDetector::referenceHeight = scaler->referenceResolution.y;
    }
}

/*
 * Runs once at start: it reads both corner offsets, then writes them back with new x values and
 * the y values just read.
 */
#include "foundation/device/UIPopupPositionSet.h"

#include "engine/ui/RectLayout.h"
#include "foundation/device/OrientationDetector.h"

void UIPopupPositionSet::start() {
    if (!OrientationDetector::Instance()->isTallDevice) return;
    engine::Vec2 min = engine::offsetMin(object());
    engine::Vec2 max = engine::offsetMax(object());
    engine::setOffsetMin(object(), {LeftPosition, min.y});
    engine::setOffsetMax(object(), {RightPosition, max.y});
}

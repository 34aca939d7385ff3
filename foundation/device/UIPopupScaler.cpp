/*
 * Sets the scale once, at start, if the orientation detector reports a tall device.
 */
#include "foundation/device/UIPopupScaler.h"

#include "engine/core/Object.h"
#include "foundation/device/OrientationDetector.h"

void UIPopupScaler::start() {
    if (OrientationDetector::Instance()->isTallDevice) transform().localScale = TallDeviceScale;
}

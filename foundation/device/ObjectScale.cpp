/*
 * Picks one of two configured scales by the detector's screen type, replacing the object's
 * previous local scale.
 */
#include "foundation/device/ObjectScale.h"

#include "engine/core/Object.h"
#include "foundation/device/ResolutionDetector.h"

void ObjectScale::applyForScreen() {
    const bool tall = ResolutionDetector::Instance()->screenType == ScreenType::Tall;
    transform().localScale = tall ? TallScreenScale : WideScreenScale;
}

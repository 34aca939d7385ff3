/*
 * Scales the object by the shared detector's class and ratio: a tall screen of ratio 1.2 gives
 * 0.75 in x and y.
 */
#include "foundation/device/ScreenScale.h"

#include "engine/core/Object.h"
#include "foundation/device/ResolutionDetector.h"

void ScreenScale::applyForScreen() {
    ResolutionDetector* detector = ResolutionDetector::Instance();
    if (detector->screenType == ScreenType::Tall) {
        const float s = detector->AspectRatio / 1.6f;
        transform().localScale = {s, s, 1};
    } else {
        transform().localScale = wideScreenScale;
    }
}

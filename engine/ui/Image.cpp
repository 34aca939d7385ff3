#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

// Canvas units per sprite unit: a sprite made at 100 pixels per unit shows its pixels 1:1.
constexpr float kReferencePixelsPerUnit = 100;

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Vec2 Image::nativeSize() const {
    if (!sprite || sprite->pixelsPerUnit() <= 0) return {};
    float k = kReferencePixelsPerUnit / sprite->pixelsPerUnit();
    return {sprite->rect().width * k, sprite->rect().height * k};
}

void Image::setNativeSize() {
    if (!sprite) return;
    Transform& t = transform();
    t.anchorMax = t.anchorMin;
    t.sizeDelta = nativeSize();
}

}  // namespace engine

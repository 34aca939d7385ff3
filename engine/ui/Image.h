#pragma once

#include <memory>
#include <string>

#include "engine/media/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite drawn in the object's rect. `spritePath` names the resource; the media layer fills
// `sprite` from it (or code sets both). An image without a sprite draws a plain rectangle.
class Image : public Graphic {
  public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };
    // Fill origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
    // Radial360 Bottom 0 / Right 1 / Top 2 / Left 3.

    std::string spritePath;
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Only a filled image uses it; kept within 0..1.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    // The sprite's size in canvas units (its pixels at 100 pixels per unit); zero without one.
    Vec2 nativeSize() const;
    // Sizes the rect to the sprite's native size, with both anchors at the lower one.
    void setNativeSize();

  private:
    float fillAmount_ = 1;
};

}  // namespace engine

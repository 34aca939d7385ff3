#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/media/Texture.h"

namespace engine {

// A picture to draw: a rect of a shared texture (in texture pixels) with a pivot in fractions
// of the rect, (0.5, 0.5) being its centre. A sprite without a texture is drawn as a labelled
// placeholder.
class Sprite {
  public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    // The whole texture, pivot in the centre, named after the texture unless a name is given.
    static std::shared_ptr<Sprite> create(std::shared_ptr<const Texture> texture,
                                          std::string name = {});
    Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot, std::string name,
           float pixelsPerUnit = kDefaultPixelsPerUnit);

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The rect's size in world units.
    Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

  private:
    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    std::string name_;
    float pixelsPerUnit_;
};

}  // namespace engine

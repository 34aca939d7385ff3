#pragma once

#include <memory>
#include <string>

#include "engine/media/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A whole texture (or the part `uvRect` selects, in fractions) drawn in the object's rect.
class RawImage : public Graphic {
  public:
    std::string texturePath;
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine

/*
 * Builds sprites: the factory works out a rect, a centre pivot and a name from a texture and hands
 * them to the constructor, which stores them as given.
 */
#include "engine/media/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<const Texture> texture, std::string name) {
    // Without a texture the rect stays default-built and the name stays as passed.
    Rect rect;
    if (texture) {
        rect =
            Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        if (name.empty()) name = texture->name();
    }
    return std::make_shared<Sprite>(std::move(texture), rect, Vec2{0.5f, 0.5f}, std::move(name));
}

Sprite::Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vec2 pivot, std::string name,
               float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      name_(std::move(name)),
      pixelsPerUnit_(pixelsPerUnit) {}

}  // namespace engine

/*
 * Keeps a picture as one flat byte array and reads or writes it four bytes at a time from the
 * start that offset() works out.
 */
#include "engine/media/Texture.h"

namespace engine {

Texture::Texture(std::string name, int width, int height)
    : Texture(std::move(name), width, height,
              std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)) {}

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(pixels)) {}

Rgba8 Texture::pixel(int x, int y) const {
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 × 10 + 3) × 4 = 92.
    const std::size_t at = offset(x, y);
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

void Texture::setPixel(int x, int y, Rgba8 rgba) {
    const std::size_t at = offset(x, y);
    for (int i = 0; i < 4; ++i) pixels_[at + i] = rgba[i];
}

}  // namespace engine

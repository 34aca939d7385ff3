#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

using Rgba8 = std::array<std::uint8_t, 4>;

// A picture in memory: width × height RGBA8 pixels, rows from the top, not premultiplied.
class Texture {
  public:
    // A transparent black picture.
    Texture(std::string name, int width, int height);
    // `pixels` holds width × height × 4 bytes.
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    // (0, 0) is the top-left pixel.
    Rgba8 pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba8 rgba);

  private:
    std::size_t offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * width_ + x) * 4;
    }

    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// A video as the headless player knows it: its name, length and picture size. On disk it is a
// small XML file: <video length="3.5" width="640" height="360"/> (length in seconds, above 0;
// width and height optional).
class VideoClip {
  public:
    VideoClip(std::string name, double length, int width = 0, int height = 0)
        : name_(std::move(name)), length_(length), width_(width), height_(height) {}

    // Reads the XML form; a malformed file is an Error, logged once.
    static Result<std::shared_ptr<VideoClip>> parse(std::string_view text, std::string name);

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    std::string name_;
    double length_;
    int width_;
    int height_;
};

}  // namespace engine

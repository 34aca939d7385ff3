#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/media/VideoDecoder.h"

namespace engine {

class Resources;

// A video: its name, length and picture size, and for a real clip the bytes of its MP4 file
// (H.264 pictures, with or without AAC sound), which the player decodes. The stand-in form is
// a small XML file: <video length="3.5" width="640" height="360"/> (length in seconds, above 0;
// width and height optional); it has no pictures and no sound and plays on the clock alone.
class VideoClip {
  public:
    VideoClip(std::string name, double length, int width = 0, int height = 0)
        : name_(std::move(name)), length_(length), width_(width), height_(height) {}
    // A real clip: `info` is what its container says about `file`.
    VideoClip(std::string name, std::shared_ptr<const std::string> file, const VideoInfo& info);

    // An MP4 file (told by its leading type box) or the XML form; a file that does not read as
    // either is an Error, logged once.
    static Result<std::shared_ptr<VideoClip>> parse(std::string_view bytes, std::string name);
    // Reads the bytes as an MP4 file: the length from the container, the size from the picture
    // stream. Nothing is decoded yet; an Error, logged once, when the file does not open.
    static Result<std::shared_ptr<VideoClip>> parseMp4(std::string_view bytes, std::string name);
    // The clip of a resource path without extension, named by that path and cached by the
    // resources. A real clip ("<path>.mp4") is taken before a stand-in of the same name.
    static Result<std::shared_ptr<VideoClip>> load(Resources& resources, const std::string& path);

    static bool looksLikeMp4(std::string_view bytes);

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // A real clip's file; none for a stand-in.
    const std::shared_ptr<const std::string>& file() const { return file_; }
    bool hasPictures() const { return file_ != nullptr; }
    bool hasSound() const { return hasSound_; }
    // Pictures a second; 0 for a stand-in or a file that does not say.
    double frameRate() const { return frameRate_; }

  private:
    std::string name_;
    double length_;
    int width_;
    int height_;
    std::shared_ptr<const std::string> file_;
    bool hasSound_ = false;
    double frameRate_ = 0;
};

}  // namespace engine

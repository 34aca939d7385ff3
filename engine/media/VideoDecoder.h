#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Texture.h"

namespace engine {

// One decoded picture: its place in the clip and its pixels.
struct VideoFrame {
    double time = 0;  // seconds from the clip's start at which it is shown
    int index = 0;    // 0 for the clip's first picture, counted at the clip's frame rate
    std::shared_ptr<Texture> picture;
};

// What the container says about a clip.
struct VideoInfo {
    double length = 0;       // seconds, the container's
    double videoLength = 0;  // seconds of pictures the file's index promises
    double frameRate = 0;    // pictures a second; 0 when the file does not say
    int width = 0;
    int height = 0;
    bool hasSound = false;
};

// Reads MP4 files (H.264 pictures, AAC sound) from memory through FFmpeg's libraries. Only that
// container and those two codecs are opened, the decoders run on one thread, and pictures larger
// than kMaxSide on a side are refused. Every failure is returned, never thrown or crashed on.
class VideoDecoder {
  public:
    static constexpr int kMaxSide = 4096;

    // The container's description, without decoding a picture.
    static Result<VideoInfo> probe(std::string_view bytes);
    // The whole sound track as one clip, or none when the file has no sound.
    static Result<std::shared_ptr<AudioClip>> decodeSound(std::string_view bytes, std::string name);
    // A decoder over `bytes`, which it keeps alive, positioned at the first picture.
    static Result<std::unique_ptr<VideoDecoder>> open(std::shared_ptr<const std::string> bytes,
                                                      std::string name);

    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    const VideoInfo& info() const;
    // The next picture in showing order; none once the stream is over; an Error when the data
    // does not decode.
    Result<std::optional<VideoFrame>> next();
    // Goes back or on to the key picture at or before `seconds`; next() continues from there.
    Status seek(double seconds);

  private:
    struct Impl;
    explicit VideoDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/media/VideoDecoder.h"

namespace engine {

// The pictures of one playback of a clip, decoded a few ahead of the time asked for, on the
// calling thread: a step of the clock decodes at most the pictures that became due and keeps
// kAhead more in hand, so a frame never waits for a whole burst of decoding.
class VideoStream {
  public:
    static constexpr int kAhead = 2;
    // Further ahead than this the stream jumps to the key picture before the time instead of
    // decoding every picture in between.
    static constexpr double kSkipAhead = 1.0;

    static Result<std::unique_ptr<VideoStream>> open(std::shared_ptr<const std::string> bytes,
                                                     std::string name);

    const VideoInfo& info() const { return decoder_->info(); }

    // The picture due at `time`: the last one whose time is not after it (the first picture
    // before that). Going back, or far ahead, seeks. An Error when the pictures do not decode or
    // end clearly before the length the file promises (a file cut short).
    Result<const VideoFrame*> frameAt(double time);

  private:
    explicit VideoStream(std::unique_ptr<VideoDecoder> decoder) : decoder_(std::move(decoder)) {}
    // Decodes one more picture into the queue, or notes the end.
    Status decodeOne();
    Status seek(double time);

    std::unique_ptr<VideoDecoder> decoder_;
    std::deque<VideoFrame> queue_;  // in showing order; the front is the picture shown
    bool ended_ = false;
    double firstTime_ = -1;  // the time of the stream's first picture, once decoded
};

}  // namespace engine

#include "engine/media/VideoStream.h"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {

// The end of the pictures may fall short of the promised length by rounding, by a last picture
// shown for less than a frame, or by sound a little longer than the pictures.
constexpr double kShortEndTolerance = 0.25;

std::string secondsText(double s) {
    std::ostringstream out;
    out.precision(3);
    out << s << " s";
    return out.str();
}

}  // namespace

Result<std::unique_ptr<VideoStream>> VideoStream::open(std::shared_ptr<const std::string> bytes,
                                                       std::string name) {
    auto decoder = VideoDecoder::open(std::move(bytes), std::move(name));
    if (!decoder) return decoder.error();
    return std::unique_ptr<VideoStream>(new VideoStream(std::move(*decoder)));
}

Status VideoStream::decodeOne() {
    auto next = decoder_->next();
    if (!next) return next.error();
    if (*next) {
        if (firstTime_ < 0) firstTime_ = (*next)->time;
        queue_.push_back(std::move(**next));
        return {};
    }
    ended_ = true;
    const VideoInfo& i = info();
    const double step = i.frameRate > 0 ? 1 / i.frameRate : 0;
    if (firstTime_ < 0) return Error{"the file holds no picture"};
    const double end = queue_.empty() ? 0 : queue_.back().time + step;
    if (!queue_.empty() && end + step + kShortEndTolerance < i.videoLength)
        return Error{"the pictures end at " + secondsText(end) + " of " +
                     secondsText(i.videoLength) + "; the file is cut short"};
    return {};
}

Status VideoStream::seek(double time) {
    queue_.clear();
    ended_ = false;
    return decoder_->seek(time);
}

Result<const VideoFrame*> VideoStream::frameAt(double time) {
    const bool back =
        !queue_.empty() && time < queue_.front().time && queue_.front().time > firstTime_;
    const bool farAhead = !queue_.empty() && !ended_ && time > queue_.back().time + kSkipAhead;
    if (back || farAhead) {
        if (Status s = seek(time); !s) return s.error();
    }
    // Up to the first picture after `time`, dropping the ones it passes.
    while (!ended_ && (queue_.empty() || queue_.back().time <= time))
        if (Status s = decodeOne(); !s) return s.error();
    while (queue_.size() > 1 && queue_[1].time <= time) queue_.pop_front();
    while (!ended_ && queue_.size() < 1 + static_cast<std::size_t>(kAhead))
        if (Status s = decodeOne(); !s) return s.error();
    if (queue_.empty()) return Error{"no picture at " + secondsText(time)};
    return &queue_.front();
}

}  // namespace engine

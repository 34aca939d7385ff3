#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/media/VideoClip.h"

namespace engine {

enum class VideoSource { Clip, Url };

// A video player without the object model, run by advance(dt). The source is a clip or a file
// (a path, or a "file://" address; no other scheme is fetched). Notifications are raised only
// from advance(), never from inside the call that caused them:
//   prepareCompleted  the advance after prepare() (or play() on an unprepared player);
//   started           when playback begins or resumes;
//   loopPointReached  when the time passes the length (a looping player goes on from the start,
//                     any other stops with its time back to 0);
//   errorReceived     when the file is missing or unreadable or there is nothing to play.
class VideoPlayerState {
  public:
    using FileReader = std::function<Result<std::string>(const std::string& path)>;

    // Reads files from disk.
    VideoPlayerState();
    explicit VideoPlayerState(FileReader reader);
    virtual ~VideoPlayerState() = default;

    // Changing the source stops playback and drops what was prepared.
    void setClip(std::shared_ptr<const VideoClip> clip);
    const std::shared_ptr<const VideoClip>& clip() const { return clip_; }
    void setUrl(std::string url);
    const std::string& url() const { return url_; }
    VideoSource source() const { return source_; }
    void setSource(VideoSource source);

    void prepare();
    bool isPrepared() const { return prepared_ != nullptr; }
    // Plays, preparing first when needed (that advance prepares; the time runs from the next).
    void play();
    void pause();
    // Stops playback and puts the time back to 0; the player must prepare again.
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    bool isLooping() const { return looping_; }
    void setLooping(bool looping) { looping_ = looping; }

    double time() const { return time_; }
    // Clamped to [0, length].
    void setTime(double seconds);
    // The clip's length once known: at once for a clip source, once prepared for a file.
    double length() const;

    void advance(double dt);

    Event<> prepareCompleted;
    Event<> started;
    Event<> loopPointReached;
    Event<const std::string&> errorReceived;

  private:
    // Loads the source; a failure is logged once, raised as errorReceived and returns false.
    bool load();
    // "video: CLIP" when a clip starts from its beginning or a stop, not when it resumes.
    void traceStart() const;
    Result<std::shared_ptr<const VideoClip>> loadUrl() const;

    FileReader reader_;
    VideoSource source_ = VideoSource::Clip;
    std::shared_ptr<const VideoClip> clip_;
    std::string url_;
    std::shared_ptr<const VideoClip> prepared_;
    bool preparing_ = false;
    bool playRequested_ = false;
    bool startPending_ = false;
    bool resumePending_ = false;  // the pending start resumes a pause
    bool playing_ = false;
    bool paused_ = false;
    bool looping_ = false;
    double time_ = 0;
};

}  // namespace engine

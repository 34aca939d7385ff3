#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Mixer.h"
#include "engine/media/Texture.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoStream.h"

namespace engine {

enum class VideoSource { Clip, Url };

// A video player without the object model, run by advance(dt). The source is a clip or a file
// (a path, or a "file://" address; no other scheme is fetched). Notifications are raised only
// from advance(), never from inside the call that caused them:
//   prepareCompleted  the advance after prepare() (or play() on an unprepared player);
//   started           when playback begins or resumes;
//   loopPointReached  when the time passes the length (a looping player goes on from the start,
//                     any other stops with its time back to 0);
//   errorReceived     when the file is missing or unreadable, there is nothing to play, or the
//                     clip's pictures or sound do not decode (then the player stops).
// A real clip's pictures are decoded on the calling thread, a few ahead of the time; after each
// advance texture() is the picture due at time(). Its sound plays in the mixer, when one is set,
// from the player's time: started, paused, resumed, stopped and moved with the player.
class VideoPlayerState {
  public:
    using FileReader = std::function<Result<std::string>(const std::string& path)>;

    // Reads files from disk.
    VideoPlayerState();
    explicit VideoPlayerState(FileReader reader);
    virtual ~VideoPlayerState();
    VideoPlayerState(const VideoPlayerState&) = delete;
    VideoPlayerState& operator=(const VideoPlayerState&) = delete;

    // Where the clip's sound plays; it must outlive the player. None: the sound is not played.
    void setMixer(Mixer* mixer);
    // What the mixer's events carry for the clip's sound; 0 without a mixer.
    Mixer::SourceId soundSource() const { return soundSource_; }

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

    // The picture last shown, kept after a stop as a screen keeps it; none before the first
    // picture and for a stand-in clip. Each new picture is a new texture.
    const std::shared_ptr<Texture>& texture() const { return picture_; }
    // The number of that picture in its clip (0 for the first); -1 without one.
    int frameIndex() const { return frameIndex_; }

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
    // Opens the decoders of a real clip and shows its first picture; false after failing.
    bool openStream();
    // The picture due at time(); false after failing.
    bool showPicture();
    // Logs, stops and raises errorReceived.
    void fail(const std::string& message);
    void startSound();
    void resumeSound();
    void stopSound();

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
    bool pictureStale_ = false;  // the time moved while not playing
    double time_ = 0;

    std::unique_ptr<VideoStream> stream_;
    std::shared_ptr<const AudioClip> sound_;
    std::shared_ptr<Texture> picture_;
    int frameIndex_ = -1;
    Mixer* mixer_ = nullptr;
    Mixer::SourceId soundSource_ = 0;
    Mixer::VoiceId voice_ = 0;
};

}  // namespace engine

/*
 * Plays one clip as a state machine driven by advance(). play, prepare and pause mostly set flags;
 * loading, the passing of time and nearly all notifications happen in advance(). load() obtains
 * the clip, openStream() opens its pictures and decodes its sound, and showPicture() fetches the
 * picture due at time_, which the sound is started from as well. stop() drops everything loaded,
 * so the next play() loads afresh. Listeners may call back into the player, so state is settled
 * before a notification and checked again where work goes on after it.
 */
#include "engine/media/VideoPlayerState.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

namespace {

Result<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{"cannot open \"" + path + "\""};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators simply stop at a read error, so a partial file shows only in the stream's bad
    // state.
    if (in.bad()) return Error{"cannot read \"" + path + "\""};
    return bytes;
}

}  // namespace

VideoPlayerState::VideoPlayerState() : VideoPlayerState(readFile) {}

VideoPlayerState::VideoPlayerState(FileReader reader) : reader_(std::move(reader)) {}

VideoPlayerState::~VideoPlayerState() {
    // Uses the mixer, which must therefore outlive the player or be taken away first with
    // setMixer(nullptr).
    stopSound();
}

void VideoPlayerState::setMixer(Mixer* mixer) {
    if (mixer == mixer_) return;
    // voice_ belongs to the old mixer, so it is stopped before the switch; the sound source is
    // likewise made anew for each mixer.
    stopSound();
    mixer_ = mixer;
    soundSource_ = mixer_ ? mixer_->newSource() : 0;
}

void VideoPlayerState::setClip(std::shared_ptr<const VideoClip> clip) {
    // Unlike setSource, this stops even when the same clip is set again.
    stop();
    clip_ = std::move(clip);
    source_ = VideoSource::Clip;
}

void VideoPlayerState::setUrl(std::string url) {
    stop();
    url_ = std::move(url);
    source_ = VideoSource::Url;
}

void VideoPlayerState::setSource(VideoSource source) {
    if (source == source_) return;
    stop();
    source_ = source;
}

void VideoPlayerState::prepare() {
    if (!prepared_) preparing_ = true;
}

void VideoPlayerState::play() {
    if (playing_) return;
    // Nothing is loaded yet, so this only records the wish; the next advance() loads and then
    // starts.
    if (!prepared_) {
        paused_ = false;
        preparing_ = true;
        playRequested_ = true;
        return;
    }
    playing_ = true;
    startPending_ = true;
    // Remembers that this continues a pause, so advance() does not trace it as a new start.
    resumePending_ = paused_;
    paused_ = false;
}

void VideoPlayerState::pause() {
    // A play still waiting for its clip can be paused too: preparing_ stays set, so the clip loads
    // but does not start.
    if (!playing_ && !playRequested_) return;
    playing_ = false;
    playRequested_ = false;
    startPending_ = false;
    paused_ = true;
    if (mixer_ && voice_) mixer_->pause(voice_);
}

void VideoPlayerState::stop() {
    playing_ = paused_ = false;
    playRequested_ = startPending_ = preparing_ = false;
    // picture_ is left alone, so the last picture remains after a stop.
    prepared_.reset();
    stopSound();
    stream_.reset();
    sound_.reset();
    time_ = 0;
}

void VideoPlayerState::setTime(double seconds) {
    // Before loading, a set clip already gives its length, so a start position can be chosen ahead
    // of play(). With no known length this gives 0.
    time_ = std::clamp(seconds, 0.0, length());
    // Lets a paused player show the picture at the new time on its next advance.
    pictureStale_ = true;
    // The sound follows from the new time: at once while playing, else when playing resumes.
    stopSound();
    // With a start still pending, advance() starts the sound itself; doing it here as well would
    // begin it too early.
    if (playing_ && !startPending_) startSound();
}

double VideoPlayerState::length() const {
    if (prepared_) return prepared_->length();
    if (source_ == VideoSource::Clip && clip_) return clip_->length();
    return 0;
}

void VideoPlayerState::advance(double dt) {
    if (preparing_) {
        preparing_ = false;
        if (!load()) return;
        prepareCompleted.raise();
        // Read after the notification, so a listener that paused or stopped the player is obeyed.
        if (!playRequested_) return;
        // This advance went into preparing; the time runs from the next one.
        playRequested_ = false;
        playing_ = true;
        traceStart();
        startSound();
        started.raise();
        return;
    }
    if (!playing_) {
        if (prepared_ && pictureStale_) showPicture();
        return;
    }
    bool resuming = false;
    if (startPending_) {
        startPending_ = false;
        if (!resumePending_) traceStart();
        started.raise();
        if (!playing_) return;  // a listener paused or stopped it
        resuming = true;
    }
    // A negative step counts as 0, so playback never runs backwards.
    time_ += std::max(dt, 0.0);
    const double length = prepared_->length();
    // This advance counts as playback, so the sound starts where the pictures are.
    if (resuming && time_ < length) resumeSound();
    if (time_ < length) {
        showPicture();
        return;
    }
    if (looping_) {
        // Keeps the overshoot: in a 10 s clip, 9.98 plus 0.05 continues at 0.03, and the sound
        // restarts from there.
        time_ = std::fmod(time_, length);
        stopSound();
        startSound();
        // On failure fail() has already stopped the player and told the listeners, so no loop is
        // reported.
        if (!showPicture()) return;
    } else {
        // The clip, its stream and its sound stay loaded, so play() starts over from 0 without
        // loading.
        playing_ = false;
        time_ = 0;
        stopSound();
    }
    loopPointReached.raise();
}

bool VideoPlayerState::openStream() {
    const VideoClip& clip = *prepared_;
    auto stream = VideoStream::open(clip.file(), clip.name());
    if (!stream) {
        fail("VideoPlayer \"" + clip.name() + "\": " + stream.error().message);
        return false;
    }
    stream_ = std::move(*stream);
    if (clip.hasSound()) {
        auto sound = VideoDecoder::decodeSound(*clip.file(), clip.name());
        if (!sound) {
            fail("VideoPlayer \"" + clip.name() + "\": " + sound.error().message);
            return false;
        }
        sound_ = std::move(*sound);
    }
    // Fetches the first picture now, so it is there when prepareCompleted is raised.
    return showPicture();
}

bool VideoPlayerState::showPicture() {
    pictureStale_ = false;
    // A clip without pictures has no stream; its time still runs.
    if (!stream_) return true;
    auto frame = stream_->frameAt(time_);
    if (!frame) {
        fail("VideoPlayer \"" + prepared_->name() + "\": " + frame.error().message);
        return false;
    }
    if ((*frame)->picture != picture_) {
        picture_ = (*frame)->picture;
        frameIndex_ = (*frame)->index;
    }
    return true;
}

void VideoPlayerState::fail(const std::string& message) {
    Log::error(message);
    // Stopped before the notification, so that a listener may set another clip and play it without
    // having that undone. stop() also releases prepared_, so callers build the message beforehand.
    stop();
    errorReceived.raise(message);
}

void VideoPlayerState::startSound() {
    // Sound may be shorter than the pictures; past its end nothing is started.
    if (!mixer_ || !sound_ || time_ >= sound_->length()) return;
    voice_ = mixer_->start(sound_, soundSource_, 1.0f, time_);
}

void VideoPlayerState::resumeSound() {
    // A paused voice continues from time_. If setTime() dropped it, or the mixer no longer has it,
    // a new one is started.
    if (mixer_ && voice_ && mixer_->has(voice_)) {
        mixer_->seek(voice_, time_);
        mixer_->unpause(voice_);
    } else {
        startSound();
    }
}

void VideoPlayerState::stopSound() {
    if (mixer_ && voice_) mixer_->stop(voice_);
    voice_ = 0;
}

void VideoPlayerState::traceStart() const {
    if (!Trace::on()) return;
    // A file is named by its file name alone: its folder is the user's.
    Trace::write("video: " + (source_ == VideoSource::Url
                                  ? std::filesystem::path(url_).filename().string()
                                  : prepared_->name()));
}

bool VideoPlayerState::load() {
    Result<std::shared_ptr<const VideoClip>> loaded = Error{};
    if (source_ == VideoSource::Url) {
        loaded = loadUrl();
    } else if (clip_) {
        loaded = clip_;
    } else {
        loaded = Error{"VideoPlayer: no clip to play"};
        Log::error(loaded.error().message);
    }
    if (loaded) {
        prepared_ = std::move(*loaded);
        // Keeps a position set before loading, limited to the length now known.
        time_ = std::min(time_, prepared_->length());
        return !prepared_->hasPictures() || openStream();
    }
    // Cleared before the notification, so a play() made by a listener still counts.
    playRequested_ = false;
    const std::string message = loaded.error().message;
    errorReceived.raise(message);
    return false;
}

Result<std::shared_ptr<const VideoClip>> VideoPlayerState::loadUrl() const {
    auto fail = [](std::string message) {
        Log::error(message);
        return Error{std::move(message)};
    };
    constexpr std::string_view kFileScheme = "file://";
    std::string path = url_;
    if (path.starts_with(kFileScheme)) {
        path.erase(0, kFileScheme.size());
    } else if (path.find("://") != std::string::npos) {
        return fail("VideoPlayer: only local files are played, not \"" + url_ + "\"");
    }
    if (path.empty()) return fail("VideoPlayer: no file to play");
    Result<std::string> bytes = reader_(path);
    if (!bytes) return fail("VideoPlayer: " + bytes.error().message);
    // Named by its file name alone, as the trace names it: its folder is the user's.
    auto clip = VideoClip::parse(*bytes, std::filesystem::path(path).filename().string());
    if (!clip) return clip.error();
    return std::shared_ptr<const VideoClip>(std::move(*clip));
}

}  // namespace engine

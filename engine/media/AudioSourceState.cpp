/*
 * Controls one main voice and a list of one-shot voices in a mixer by their ids. Voices can end in
 * the mixer without notice, so an id may be stale: mainActive() and dropEndedOneShots() check
 * before state is relied on. storedTime_ holds the position while no main voice exists; once one
 * runs, the mixer's time counts.
 */
#include "engine/media/AudioSourceState.h"

#include <algorithm>

namespace engine {

AudioSourceState::AudioSourceState(Mixer& mixer) : mixer_(mixer), source_(mixer.newSource()) {}

// The mixer keeps its voices by itself, so they would play on without this.
AudioSourceState::~AudioSourceState() {
    stop();
}

void AudioSourceState::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    if (main_) mixer_.stop(main_);
    main_ = 0;
    storedTime_ = 0;
    clip_ = std::move(clip);
    dropEndedOneShots();
    // Held one-shots survive a change of clip, and the flag must stay set for unpause() to release
    // them.
    if (oneShots_.empty()) paused_ = false;
}

// A paused voice is resumed, a sounding one is replaced from 0, and otherwise a new one starts at
// storedTime_. After setTime(2) on an idle source, play() starts at 2 and clears the stored time,
// so a play after the clip has ended starts at 0.
void AudioSourceState::play() {
    if (!clip_) return;
    if (mainActive() && mixer_.isPaused(main_)) {
        unpause();
        return;
    }
    double from = storedTime_;
    if (mainActive()) {
        mixer_.stop(main_);
        from = 0;
    }
    main_ = mixer_.start(clip_, source_, volume_, from, loop_);
    storedTime_ = 0;
    // Resuming the main clip resumes the one-shots held with it.
    if (paused_) unpause();
}

void AudioSourceState::stop() {
    if (main_) mixer_.stop(main_);
    main_ = 0;
    for (const OneShot& s : oneShots_) mixer_.stop(s.voice);
    oneShots_.clear();
    storedTime_ = 0;
    paused_ = false;
}

void AudioSourceState::pause() {
    // Ended voices go first, so that pausing a silent source does not leave paused_ set.
    dropEndedOneShots();
    if (!mainActive() && oneShots_.empty()) return;
    paused_ = true;
    if (mainActive()) mixer_.pause(main_);
    for (const OneShot& s : oneShots_) mixer_.pause(s.voice);
}

void AudioSourceState::unpause() {
    if (!paused_) return;
    paused_ = false;
    if (mainActive()) mixer_.unpause(main_);
    for (const OneShot& s : oneShots_) mixer_.unpause(s.voice);
}

bool AudioSourceState::isPlaying() const {
    // Asks about each voice instead of reading paused_, since a one-shot started during a pause
    // does sound.
    auto sounding = [&](Mixer::VoiceId v) { return mixer_.has(v) && !mixer_.isPaused(v); };
    return (main_ && sounding(main_)) ||
           std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return sounding(s.voice); });
}

double AudioSourceState::time() const {
    return mainActive() ? mixer_.voiceTime(main_) : storedTime_;
}

void AudioSourceState::setTime(double seconds) {
    const double t = std::clamp(seconds, 0.0, clip_ ? clip_->length() : 0.0);
    if (mainActive())
        mixer_.seek(main_, t);
    else
        storedTime_ = t;
}

void AudioSourceState::setLoop(bool loop) {
    loop_ = loop;
    if (mainActive()) mixer_.setLoop(main_, loop);
}

void AudioSourceState::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (mainActive()) mixer_.setVolume(main_, volume_);
    dropEndedOneShots();
    // The mixer knows only the product, so the scale is kept here: volume 0.5 with scale 0.8 plays
    // at 0.4.
    for (const OneShot& s : oneShots_) mixer_.setVolume(s.voice, volume_ * s.scale);
}

void AudioSourceState::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    dropEndedOneShots();
    // A one-shot sounds at once, even on a paused source: a tap is always heard.
    oneShots_.push_back(
        {mixer_.start(std::move(clip), source_, volume_ * volumeScale), volumeScale});
}

void AudioSourceState::dropEndedOneShots() {
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer_.has(s.voice); });
}

}  // namespace engine

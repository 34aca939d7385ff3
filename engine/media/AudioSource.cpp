/*
 * Connects an object's lifecycle to a playback state that does the actual work in the engine's
 * mixer. The state exists from awake() to onDestroy(); outside that span settings are only stored
 * and playback calls do nothing. Waking copies the stored settings into the new state.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

Mixer& AudioSource::mixerOf(Engine& engine) {
    if (Mixer* installed = engine.service<Mixer>()) return *installed;
    auto mixer = std::make_shared<Mixer>();
    // Registered as a service so that the next call finds this mixer instead of adding a second
    // hook, which would advance sound twice.
    engine.services().set(mixer);
    engine.addFrameHook(FramePhase::Audio,
                        [&engine, mixer] { mixer->advance(engine.clock().unscaledDeltaTime()); });
    return *mixer;
}

AudioSource* AudioSource::findOrAdd(Object& object) {
    if (AudioSource* own = object.getComponent<AudioSource>()) return own;
    AudioSource* added = object.addComponent<AudioSource>();
    // Turning this off after the add is early enough: a new source has no clip, so onEnable()
    // could not have played anything.
    added->playOnAwake = false;
    return added;
}

void AudioSource::awake() {
    state_ = std::make_unique<AudioSourceState>(mixerOf(engine()));
    state_->setClip(clip_);
    state_->setLoop(loop_);
    state_->setVolume(volume_);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() {
    if (state_) state_->stop();
}

void AudioSource::onDestroy() {
    state_.reset();
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    if (state_) state_->setClip(clip_);
}

void AudioSource::play() {
    // Calls that start sound need an active, enabled source; stop() and pause() work without that
    // check.
    if (state_ && isActiveAndEnabled()) state_->play();
}

void AudioSource::stop() {
    if (state_) state_->stop();
}

void AudioSource::pause() {
    if (state_) state_->pause();
}

void AudioSource::unPause() {
    if (state_ && isActiveAndEnabled()) state_->unpause();
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (state_ && isActiveAndEnabled()) state_->playOneShot(std::move(clip), volumeScale);
}

void AudioSource::setTime(double seconds) {
    if (state_) state_->setTime(seconds);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (state_) state_->setLoop(loop);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (state_) state_->setVolume(volume_);
}

}  // namespace engine

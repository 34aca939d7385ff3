/*
 * Ties the player logic to a component's life: enabling may start playback, each update advances
 * it by unscaled time and hands a changed picture to the target image, and disabling stops it.
 */
#include "engine/media/VideoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/RawImage.h"

namespace engine {

void VideoPlayer::awake() {
    setMixer(&AudioSource::mixerOf(engine()));
}

void VideoPlayer::onEnable() {
    const bool hasSource = source() == VideoSource::Clip ? clip() != nullptr : !url().empty();
    if (playOnAwake && hasSource) play();
}

void VideoPlayer::update() {
    advance(engine().clock().unscaledDeltaTime());
    RawImage* target = targetTexture.get();
    // The image is touched only when the texture differs from the one last handed over.
    if (!target || !texture() || texture() == shown_) return;
    shown_ = texture();
    target->texture = shown_;
    target->setEnabled(true);
}

void VideoPlayer::onDisable() {
    stop();
}

}  // namespace engine

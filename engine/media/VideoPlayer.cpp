#include "engine/media/VideoPlayer.h"

#include "engine/core/Engine.h"

namespace engine {

void VideoPlayer::onEnable() {
    const bool hasSource = source() == VideoSource::Clip ? clip() != nullptr : !url().empty();
    if (playOnAwake && hasSource) play();
}

void VideoPlayer::update() {
    advance(engine().clock().unscaledDeltaTime());
}

void VideoPlayer::onDisable() {
    stop();
}

}  // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/media/VideoPlayerState.h"

namespace engine {

// A video player on an object: the player logic run once per frame by real time (video ignores
// time scale), so its notifications arrive during update. As on the platform, hiding it stops
// it, and showing it plays its source when playOnAwake is set.
class VideoPlayer : public Component, public VideoPlayerState {
  public:
    bool playOnAwake = true;

  protected:
    void onEnable() override;
    void update() override;
    void onDisable() override;
};

}  // namespace engine

#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/VideoPlayerState.h"

namespace engine {

class RawImage;

// A video player on an object: the player logic run once per frame by real time (video ignores
// time scale), so its notifications arrive during update. As on the platform, hiding it stops
// it, and showing it plays its source when playOnAwake is set. The clip's sound plays through
// the engine's mixer; its pictures show in targetTexture.
class VideoPlayer : public Component, public VideoPlayerState {
  public:
    bool playOnAwake = true;
    // The image the pictures are drawn in: after each update its texture is the picture due, and
    // it is switched on with the first picture (a stand-in clip leaves it as it is).
    Ref<RawImage> targetTexture;

  protected:
    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

  private:
    std::shared_ptr<Texture> shown_;
};

}  // namespace engine

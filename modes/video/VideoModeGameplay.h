#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Text;
class VideoClip;
class VideoPlayer;
}  // namespace engine

// Video mode: plays the tapped video on the toy television, then the other playable videos in
// table order, over and over, each named under the television. Each clip hands over to the
// next 0.8 s before its end, with the television's static and change sound; the sequencer on
// the same template names each video.
class VideoModeGameplay : public engine::Component {
  public:
    static constexpr const char* kChangeVideo = "StartAnimationForChangeVideo";
    static constexpr const char* kChangeSprite = "StartAnimationForChangeSprite";
    static constexpr double kHandOver = 0.8;

    std::vector<std::int32_t> lstVideoPlayorder;
    std::int32_t currentPlayIndex = 0;
    std::shared_ptr<const engine::VideoClip> currentVideoClipToPlay;
    engine::Ref<engine::VideoPlayer> thisVideoplayer;
    engine::Ref<engine::Text> ItemName;
    engine::Ref<engine::Object> Animation_Mask;

    void PlayVideo();
    void LoadData();
    void preLoadClipForPlay();
    void StartAnimationForChangeVideo();
    engine::Co StartAnimationForChangeSprite();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void onNext();
    static bool playable(const std::shared_ptr<const engine::VideoClip>& clip);
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// The background of the gameplay screen: each showing creates the template
// "Prefabs/GamePlayBackground/Background-" + `GameUIController.GamePlayBG` stretched over this
// object, and hiding destroys it. The music room keeps the background of the mode before it.
class GamePlayBackground : public engine::Component {
  public:
    static constexpr const char* kBackgroundFolder = "Prefabs/GamePlayBackground/Background-";

    // The background shown now.
    engine::Ref<engine::Object> Main_GamePlay_Background;

    // Called by the background's animation event: the gameplay screen's music-change event.
    void SoundChangeEventFire();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

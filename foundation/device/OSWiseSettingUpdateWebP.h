#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// As OSWiseSettingUpdate, with the store pictures kept as WebP files, and it stays on.
class OSWiseSettingUpdateWebP : public engine::Component {
  public:
    engine::Ref<engine::Object> thisGameObject;
    bool isObjectDisable = false;
    bool isObjectDisableGoogle = false;
    bool isObjectDisableiOS = false;
    bool isObjectDisableAmazon = false;
    bool isObjectDisableWindowStore = false;
    bool isChangeSprite = false;
    // Resource paths of WebP files.
    std::string spriteGoogle, spriteIOS, spriteAmazon, spriteWindowStore;

  protected:
    void onEnable() override;
};

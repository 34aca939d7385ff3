#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// Per-store settings of an object: one column per app store, of which this build applies the
// Google column (hide the object, or show the store's picture). The fields shared by
// OSWiseSettingUpdate and OSWiseSettingUpdateWebP, which differ in how they load the picture.
class StoreWiseSettings : public engine::Component {
  public:
    engine::Ref<engine::Object> thisGameObject;
    bool isObjectDisable = false;
    bool isObjectDisableGoogle = false;
    bool isObjectDisableiOS = false;
    bool isObjectDisableAmazon = false;
    bool isObjectDisableWindowStore = false;
    bool isChangeSprite = false;
    // Picture resource paths.
    std::string spriteGoogle, spriteIOS, spriteAmazon, spriteWindowStore;
};

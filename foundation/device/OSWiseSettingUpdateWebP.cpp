#include "foundation/device/OSWiseSettingUpdateWebP.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "foundation/device/WebPController.h"

void OSWiseSettingUpdateWebP::onEnable() {
    engine::Object* target = thisGameObject.get();
    if (!target) return;
    if (isObjectDisable) target->setActive(!isObjectDisableGoogle);
    if (!isChangeSprite || spriteGoogle.empty()) return;
    auto* image = target->getComponent<engine::Image>();
    if (!image) return;
    // A picture that does not decode is logged there; the image keeps the one it has.
    if (auto sprite = WebPController::BytesToSpriteFromResource(spriteGoogle)) {
        image->sprite = std::move(sprite);
        image->spritePath = spriteGoogle;
    }
}

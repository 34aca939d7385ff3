/*
 * Applies the Google variant of the store-wise settings to the target object: visibility first,
 * then the picture.
 */
#include "foundation/device/OSWiseSettingUpdate.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"

void OSWiseSettingUpdate::onEnable() {
    engine::Object* target = thisGameObject.get();
    if (!target) return;
    if (auto* own = target->getComponent<OSWiseSettingUpdate>()) own->setEnabled(false);
    // The flag says "disabled", hence the negation: true hides the target, false shows it. Without
    // isObjectDisable its visibility is left alone.
    if (isObjectDisable) target->setActive(!isObjectDisableGoogle);
    if (isChangeSprite) {
        if (auto* image = target->getComponent<engine::Image>()) {
            // The media layer loads the picture from the path.
            image->spritePath = spriteGoogle;
            image->sprite.reset();
        }
    }
}

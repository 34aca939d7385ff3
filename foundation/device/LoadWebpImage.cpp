#include "foundation/device/LoadWebpImage.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

void LoadWebpImage::onEnable() {
    if (isCheckedEnable || !AssignBytesFile) return;
    // A decoder error leaves the picture empty; the controller has logged it.
    if (auto* raw = object()->getComponent<engine::RawImage>()) {
        raw->texture = WebPController::BytesToTexture(AssignBytesFile);
    } else if (auto* image = object()->getComponent<engine::Image>()) {
        image->sprite = WebPController::BytesToSprite(AssignBytesFile);
    }
    isCheckedEnable = true;  // each object decodes only the first time it is shown
}

void LoadWebpImage::ResetImagesAfterSet(const WebPController::TextAsset& getAsset,
                                        const std::shared_ptr<engine::Sprite>&) {
    isCheckedEnable = false;
    if (getAsset) AssignBytesFile = getAsset;
    onEnable();
}

engine::Status LoadWebpImage::assignFile(LoadWebpImage& image, std::string_view path) {
    image.AssignBytesFile = WebPController::getTExtassetFromPath(std::string(path));
    if (!image.AssignBytesFile) return engine::Error{"no WebP file at " + std::string(path)};
    return {};
}

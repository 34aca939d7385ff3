#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/media/Sprite.h"
#include "foundation/device/WebPController.h"

// A picture object whose picture ships as WebP bytes: decoded the first time the object is
// shown, into its raw image if it has one, else into its image.
class LoadWebpImage : public engine::Component {
  public:
    WebPController::TextAsset AssignBytesFile;
    bool isCheckedEnable = false;

    // Decodes again, from `getAsset` when one is given (`getSprite` is not used).
    void ResetImagesAfterSet(const WebPController::TextAsset& getAsset,
                             const std::shared_ptr<engine::Sprite>& getSprite);

    // Template field form: the resource path of the WebP file, which must exist.
    static engine::Status assignFile(LoadWebpImage& image, std::string_view path);

  protected:
    void onEnable() override;
};

#pragma once

#include <memory>
#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"

// Pictures shipped as WebP bytes in resource files, decoded into textures and sprites when
// they are needed. Every operation is class-wide; a picture that does not decode gives none
// and is logged once ("Webp Load Error : " with the decoder's error name).
class WebPController : public engine::Component {
  public:
    // A resource file's bytes and its path (the texture's name).
    struct TextAsset {
        std::string name;
        std::shared_ptr<const std::string> bytes;
        explicit operator bool() const { return bytes != nullptr; }
    };

    // The first component created.
    static inline engine::ClassWide<engine::Ref<WebPController>> Instance;

    static std::shared_ptr<engine::Texture> BytesToTexture(const TextAsset& textasset);
    static std::shared_ptr<engine::Texture> BytesToTexture(const std::string& PathForLoad);
    // The whole texture, pivot in the centre.
    static std::shared_ptr<engine::Sprite> BytesToSprite(const TextAsset& textasset);
    static std::shared_ptr<engine::Sprite> BytesToSpriteFromResource(
        const std::string& PathForLoad);
    // The file at that resource path; empty (logged by the resources) when there is none.
    static TextAsset getTExtassetFromPath(const std::string& PathForLoad);

  protected:
    void awake() override;
};

/*
 * Turns a resource path into a texture or sprite in steps: file bytes, decoded texture, sprite.
 * Each step passes a failure on, an empty asset becoming a null texture and that a null sprite, so
 * a caller need only test the final pointer.
 */
#include "foundation/device/WebPController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/media/ImageCodec.h"

void WebPController::awake() {
    // The first component to wake keeps the slot; later ones leave it alone.
    if (!Instance.get()) Instance = engine::Ref<WebPController>(this);
}

WebPController::TextAsset WebPController::getTExtassetFromPath(const std::string& PathForLoad) {
    // These functions are static and have no component to ask for its engine, so they use the
    // current one. Without an engine or its resources the result is an empty asset.
    auto* resources =
        engine::hasCurrentEngine() ? engine::currentEngine().service<engine::Resources>() : nullptr;
    if (!resources) {
        engine::Log::error("WebPController: no resources to load " + PathForLoad + " from");
        return {};
    }
    auto bytes = resources->bytes(PathForLoad);
    if (!bytes) return {};
    return {PathForLoad, *bytes};
}

std::shared_ptr<engine::Texture> WebPController::BytesToTexture(const TextAsset& textasset) {
    if (!textasset) return nullptr;
    auto texture = engine::decodeWebP(*textasset.bytes, textasset.name);  // logs a failure
    return texture ? *texture : nullptr;
}

std::shared_ptr<engine::Texture> WebPController::BytesToTexture(const std::string& PathForLoad) {
    return BytesToTexture(getTExtassetFromPath(PathForLoad));
}

std::shared_ptr<engine::Sprite> WebPController::BytesToSprite(const TextAsset& textasset) {
    auto texture = BytesToTexture(textasset);
    return texture ? engine::Sprite::create(texture) : nullptr;
}

std::shared_ptr<engine::Sprite> WebPController::BytesToSpriteFromResource(
    const std::string& PathForLoad) {
    return BytesToSprite(getTExtassetFromPath(PathForLoad));
}

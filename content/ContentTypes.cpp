#include "content/ContentTypes.h"

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "content/packs/AssetBundleManager.h"
#include "content/packs/GoogleAssetBundleManager.h"
#include "content/packs/PhotoAssetBundleManager.h"
#include "engine/core/Object.h"
#include "engine/delivery/PackBundle.h"
#include "engine/media/AudioClip.h"
#include "engine/services/AppConfig.h"
#include "foundation/audio/AudioLinks.h"
#include "foundation/profiles/ProfileLinks.h"

namespace {

// A clip of one of the sound packs, once that pack has loaded.
AudioLinks::ClipByName clipOf(std::shared_ptr<engine::PackBundle> AssetBundleManager::*pack) {
    return [pack](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
        AssetBundleManager* sounds = AssetBundleManager::instance();
        if (!sounds || !(sounds->*pack)) return nullptr;
        return (sounds->*pack)->loadClip(name).shared();
    };
}

}  // namespace

void registerContentTypes(engine::ComponentRegistry& registry) {
    registry.add<ObjectsCategoriesManager>("ObjectsCategoriesManager",
                                           [](engine::Fields<ObjectsCategoriesManager>&) {});
    registry.add<PhotoAssetBundleManager>(
        "PhotoAssetBundleManager", [](engine::Fields<PhotoAssetBundleManager>& f) {
            f.field("BundlePackURL", &PhotoAssetBundleManager::BundlePackURL);
        });
    registry.add<GoogleAssetBundleManager>("GoogleAssetBundleManager",
                                           [](engine::Fields<GoogleAssetBundleManager>&) {});
    registry.add<AssetBundleManager>("AssetBundleManager",
                                     [](engine::Fields<AssetBundleManager>& f) {
                                         f.field("loading", &AssetBundleManager::loading);
                                     });
    AudioLinks::englishSound = clipOf(&AssetBundleManager::downloadedBundle);
    AudioLinks::objectVoice = clipOf(&AssetBundleManager::ObjectVoices);
    // The child profiles load the current child's catalogue at start and at every switch.
    ProfileLinks::loadChildCategories = [](const std::string& childName) {
        ObjectsCategoriesManager::Instance()->LoadXdocCategories(childName);
    };
}

void registerContentSettings(engine::AppConfig& config) {
    config.registerDefault(kPackBandwidthSetting, "250000");
    config.registerDefault(PhotoAssetBundleManager::kBundlePackUrlSetting,
                           "https://downloads.kidsapp.invalid/pipkin/photos/");
}

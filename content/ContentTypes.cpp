/*
 * Makes the content library known to the rest of the app: it registers component types with the
 * engine, fills in function hooks that other modules call, and gives the library's settings their
 * defaults. Each type is registered under a string name, with a function that ties field names to
 * its members. The hooks run later than the registration: a call to one looks up the manager it
 * needs at that moment, so no manager has to exist when the types are registered. Settings are
 * handled by a separate function that needs only the config.
 */
#include "content/ContentTypes.h"

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "content/packs/AssetBundleManager.h"
#include "content/packs/GoogleAssetBundleManager.h"
#include "content/packs/PhotoAssetBundleManager.h"
#include "content/popups/ConnectionError.h"
#include "content/popups/DownloadCompleteOfRhymesPopup.h"
#include "content/popups/DownloadCompletePopup.h"
#include "content/popups/DownloadFromSettingScreenPopup.h"
#include "content/popups/DownloadPopupLinks.h"
#include "content/popups/DownloadProcessDisplayPopup.h"
#include "content/popups/DownloadProcessOfRhymesPopup.h"
#include "content/popups/DownloadingRunningDisplay.h"
#include "content/popups/MutliDownloadTimerController.h"
#include "content/popups/NextDownloadTimerPopup.h"
#include "content/popups/NoInternetConnectionErrorPopup.h"
#include "content/rhymes/RhymesAssetBundleManager.h"
#include "content/video/VideoAssetBundleManager.h"
#include "engine/core/Object.h"
#include "engine/delivery/PackBundle.h"
#include "engine/media/AudioClip.h"
#include "engine/services/AppConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioLinks.h"
#include "foundation/profiles/ProfileLinks.h"
#include "shell/ParentSectionLinks.h"

namespace {

// A clip of one of the sound packs, once that pack has loaded.
AudioLinks::ClipByName clipOf(std::shared_ptr<engine::PackBundle> AssetBundleManager::*pack) {
    // The lambda captures a pointer to member, which says which pack to read, and not the pack
    // itself. It therefore keeps no pack alive, and one function made at registration serves for
    // the whole run: a call made before the pack is set returns null, and the same call afterwards
    // looks the clip up.
    return [pack](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
        AssetBundleManager* sounds = AssetBundleManager::instance();
        // The manager must be checked before its member is read. A null result means "no clip yet"
        // as far as the pack goes, so callers have to accept null.
        if (!sounds || !(sounds->*pack)) return nullptr;
        return (sounds->*pack)->loadClip(name).shared();
    };
}

// The download and connection popups and the download throttle.
void registerDownloadPopupTypes(engine::ComponentRegistry& registry) {
    // In these registrations the quoted names are plain text that the compiler can't check against
    // the members. Renaming a member leaves its quoted name as it was, and changing the text
    // changes the name the field is known by.
    registry.add<DownloadProcessDisplayPopup>(
        "DownloadProcessDisplayPopup", [](engine::Fields<DownloadProcessDisplayPopup>& f) {
            f.field("txt_percentage", &DownloadProcessDisplayPopup::txt_percentage)
                .field("playButton", &DownloadProcessDisplayPopup::playButton)
                .field("closeButton", &DownloadProcessDisplayPopup::closeButton);
        });
    registry.add<DownloadingRunningDisplay>(
        "DownloadingRunningDisplay", [](engine::Fields<DownloadingRunningDisplay>& f) {
            f.field("txt_percentage", &DownloadingRunningDisplay::txt_percentage)
                .field("closeButton", &DownloadingRunningDisplay::closeButton);
        });
    // An empty function still registers the type by name; it just offers no fields to fill in.
    registry.add<DownloadCompletePopup>("DownloadCompletePopup",
                                        [](engine::Fields<DownloadCompletePopup>&) {});
    registry.add<DownloadFromSettingScreenPopup>(
        "DownloadFromSettingScreenPopup", [](engine::Fields<DownloadFromSettingScreenPopup>& f) {
            f.field("downloadButton", &DownloadFromSettingScreenPopup::downloadButton)
                .field("backButton", &DownloadFromSettingScreenPopup::backButton);
        });
    registry.add<DownloadProcessOfRhymesPopup>(
        "DownloadProcessOfRhymesPopup", [](engine::Fields<DownloadProcessOfRhymesPopup>& f) {
            f.field("txt_percentage", &DownloadProcessOfRhymesPopup::txt_percentage)
                .field("closeButton", &DownloadProcessOfRhymesPopup::closeButton)
                .field("percentageCount", &DownloadProcessOfRhymesPopup::percentageCount);
        });
    registry.add<DownloadCompleteOfRhymesPopup>(
        "DownloadCompleteOfRhymesPopup", [](engine::Fields<DownloadCompleteOfRhymesPopup>& f) {
            f.field("okButton", &DownloadCompleteOfRhymesPopup::okButton)
                .field("closeButton", &DownloadCompleteOfRhymesPopup::closeButton);
        });
    // This popup and ConnectionError below have the same single field but are separate types with
    // separate names, so one can't stand in for the other.
    registry.add<NoInternetConnectionErrorPopup>(
        "NoInternetConnectionErrorPopup", [](engine::Fields<NoInternetConnectionErrorPopup>& f) {
            f.field("closeButton", &NoInternetConnectionErrorPopup::closeButton);
        });
    registry.add<ConnectionError>("ConnectionError", [](engine::Fields<ConnectionError>& f) {
        f.field("closeButton", &ConnectionError::closeButton);
    });
    registry.add<NextDownloadTimerPopup>(
        "NextDownloadTimerPopup", [](engine::Fields<NextDownloadTimerPopup>& f) {
            f.field("txt_Timer", &NextDownloadTimerPopup::txt_Timer)
                .field("headerTextTag", &NextDownloadTimerPopup::headerTextTag)
                .field("closeButton", &NextDownloadTimerPopup::closeButton)
                .field("familyShareButton", &NextDownloadTimerPopup::familyShareButton)
                .field("schoolShareButton", &NextDownloadTimerPopup::schoolShareButton)
                .field("socialButton", &NextDownloadTimerPopup::socialButton)
                .field("shopButtons", &NextDownloadTimerPopup::shopButtons);
        });
    // The spelling "Mutli" is part of the registered name. Changing it only in the string would
    // register the type under a different name than the one in use.
    registry.add<MutliDownloadTimerController>(
        "MutliDownloadTimerController", [](engine::Fields<MutliDownloadTimerController>&) {});
}

}  // namespace

// Registers the types first and then assigns the hooks. An assignment replaces the function a hook
// held before, so of two modules assigning the same hook the later one wins.
void registerContentTypes(engine::ComponentRegistry& registry) {
    registry.add<ObjectsCategoriesManager>("ObjectsCategoriesManager",
                                           [](engine::Fields<ObjectsCategoriesManager>&) {});
    registry.add<PhotoAssetBundleManager>(
        "PhotoAssetBundleManager", [](engine::Fields<PhotoAssetBundleManager>& f) {
            f.field("BundlePackURL", &PhotoAssetBundleManager::BundlePackURL);
        });
    // Unlike the photo and rhyme managers, this one has no BundlePackURL field here, although its
    // address does get a default setting below.
    registry.add<VideoAssetBundleManager>("VideoAssetBundleManager",
                                          [](engine::Fields<VideoAssetBundleManager>&) {});
    registry.add<RhymesAssetBundleManager>(
        "RhymesAssetBundleManager", [](engine::Fields<RhymesAssetBundleManager>& f) {
            f.field("BundlePackURL", &RhymesAssetBundleManager::BundlePackURL);
        });
    registry.add<GoogleAssetBundleManager>("GoogleAssetBundleManager",
                                           [](engine::Fields<GoogleAssetBundleManager>&) {});
    // Only "loading" is a registered field. The two packs that the sound hooks read,
    // downloadedBundle and ObjectVoices, are not, so they have to be set by running code.
    registry.add<AssetBundleManager>("AssetBundleManager",
                                     [](engine::Fields<AssetBundleManager>& f) {
                                         f.field("loading", &AssetBundleManager::loading);
                                     });
    registerDownloadPopupTypes(registry);
    // The two hooks differ only in the member they read: englishSound takes its clips from
    // downloadedBundle, objectVoice from ObjectVoices.
    AudioLinks::englishSound = clipOf(&AssetBundleManager::downloadedBundle);
    AudioLinks::objectVoice = clipOf(&AssetBundleManager::ObjectVoices);
    DownloadPopupLinks::rhymesDownloadingProgress = [] {
        RhymesAssetBundleManager* rhymes = RhymesAssetBundleManager::instance();
        // Without a manager the progress reads 0, which a caller can't tell from a download that
        // has just begun.
        return rhymes ? rhymes->downloadingProgress : 0.0f;
    };
    // The library's part of a pass for the rhyme list's download; the rhyme list adds its own.
    ParentSectionLinks::selectRhymesStartDownload.set("content", [] {
        // With no rhymes manager there is no flag to clear, and the pass goes on without this
        // part.
        if (RhymesAssetBundleManager* rhymes = RhymesAssetBundleManager::instance())
            rhymes->isOpenParentSectionForDownloadRhymes = false;
    });
    // The child profiles load the current child's catalogue at start and at every switch.
    ProfileLinks::loadChildCategories = [](const std::string& childName) {
        ObjectsCategoriesManager::Instance()->LoadXdocCategories(childName);
    };
}

// Defaults are given as text, numbers included. The keys are constants shared with the code that
// owns each setting, so a key is spelled in one place.
void registerContentSettings(engine::AppConfig& config) {
    config.registerDefault(kPackBandwidthSetting, "250000");
    // The photo, video and rhyme addresses share one base and differ in the last folder; each ends
    // in a slash, which an override should keep.
    config.registerDefault(PhotoAssetBundleManager::kBundlePackUrlSetting,
                           "https://downloads.kidsapp.invalid/pipkin/photos/");
    config.registerDefault(VideoAssetBundleManager::kBundlePackUrlSetting,
                           "https://downloads.kidsapp.invalid/pipkin/video/");
    config.registerDefault(RhymesAssetBundleManager::kBundlePackUrlSetting,
                           "https://downloads.kidsapp.invalid/pipkin/rhymes/");
    config.registerDefault(NextDownloadTimerPopup::kSocialProfileUrlSetting,
                           "https://www.kidsapp.invalid/pipkin/");
}

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Object;
class PackBundle;
class PackRequest;
}  // namespace engine

// The sound packs: the English narration and item names "englishsound_en", the parents' speech
// clips "speechfounder" and the object voices "objectvoicesbundle", requested when the service
// is created and kept loaded for the run. Other services take clips from them by name.
class AssetBundleManager : public engine::Component {
  public:
    static constexpr const char* kEnglishPack = "englishsound_en";
    static constexpr const char* kSpeechPack = "speechfounder";
    static constexpr const char* kObjectVoicePack = "objectvoicesbundle";

    static inline engine::ClassWide<engine::Ref<AssetBundleManager>> Instance;
    // Raised when the English pack's load has ended, with the pack or none.
    static inline engine::ClassWide<engine::Event<std::shared_ptr<engine::PackBundle>>>
        OnDownloadAssetBundle;
    static AssetBundleManager* instance() { return Instance.get().get(); }

    std::shared_ptr<engine::PackBundle> downloadedBundle;
    std::shared_ptr<engine::PackBundle> downloadedSpeech;
    std::shared_ptr<engine::PackBundle> ObjectVoices;
    std::map<std::string, std::shared_ptr<engine::PackBundle>> dictDownloadedBundles;
    int downloadSize = 0;
    bool isDownloadingCanceledForcefully = false;
    float downloadingProgress = 0;
    bool calledFromInternetError = false;
    bool isDownloadedAssetBundle = false;
    engine::Ref<engine::Object> loading;

    // A clip of the speech pack; none when it is not loaded or lacks the name.
    std::shared_ptr<const engine::AudioClip> GetAssetBundleSoundForSpeech(
        const std::string& SoundName) const;
    // The per-language sound path, which nothing invokes: it always lands on English.
    void LoadSoundBundle();
    // The language of a language sound bundle by its name, ignoring case; "NA" when unknown.
    static std::string languageOfSoundBundle(std::string_view bundleName);
    // The content managers' connection check: offline while the loading indicator is shown, the
    // internet error is flagged. Whether it was.
    bool flagInternetErrorWhenOffline(bool online);
    // The repeating connection check of the photo and rhyme managers, run on `manager`: online
    // means carrier data or a local network; once it has flagged the error it stops repeating.
    static void CheckForInternetContinuous(engine::Component& manager);
    static bool IsInternetAvailable(const engine::Component& manager);
    // The loaded packs drop the decoded clips nothing uses any more, as the engine's resources do.
    void releaseUnusedAssets();

  protected:
    void awake() override;

  private:
    engine::Co LoadEnglishBundle();
    engine::Co LoadSpeechBundle();
    engine::Co LoadBundleObjectVoices();
    // Requests the pack and follows it to its end; `onLoaded` takes the bundle on success.
    engine::Co loadPack(std::string name,
                        std::function<void(const std::shared_ptr<engine::PackBundle>&)> onLoaded);
    void addToMap(const std::string& name, const std::shared_ptr<engine::PackBundle>& bundle);
};

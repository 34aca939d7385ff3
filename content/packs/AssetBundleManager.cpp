/*
 * Loads the sound packs for English, speech and object voices through coroutines that share one
 * fetch helper, and remembers each loaded pack by name. Waking up starts all three loads; the
 * English one also announces its result through an event and then frees unused resources. Choosing
 * a sound language leads back to that same English load. A separate polling check raises a flag
 * when the device goes offline while the loading indicator is showing.
 */
#include "content/packs/AssetBundleManager.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "content/packs/GoogleAssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/delivery/PackBundle.h"
#include "engine/delivery/PackDelivery.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/media/AudioClip.h"
#include "engine/services/Reachability.h"
#include "foundation/localization/LocaleManager.h"
#include "foundation/screens/InstanceClaim.h"

namespace {

// The spelling here need not match the caller's case: "japanesesound" still finds "Japanesesound"
// and gives "JP".
constexpr std::array<std::pair<const char*, const char*>, 18> kLanguageBundles{{
    {"englishsound_en", "EN"},
    {"hindisound", "HI"},
    {"marathisound", "MR"},
    {"tamilsound", "TA"},
    {"telugusound", "TE"},
    {"punjabisound", "PA"},
    {"bengalisound", "BN"},
    {"frenchsound", "FR"},
    {"germansound", "DE"},
    {"italysound", "IT"},
    {"spanishsound", "ES"},
    {"portguesesound", "PT"},
    {"russiansound", "RU"},
    {"turkishsound", "TR"},
    {"koreansound", "KO"},
    {"indonesiasound", "ID"},
    {"swahilisound", "ZA"},
    {"Japanesesound", "JP"},
}};

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // The lengths are compared first because this form of std::equal reads as many characters from
    // b as a has, and would run past the end of a shorter b. The casts are needed because tolower
    // is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void AssetBundleManager::awake() {
    // When the claim fails this object starts no loads. Otherwise the three run as separate
    // coroutines and none waits for another, so code must not rely on their order.
    if (!claimInstance(Instance, this)) return;
    startCoroutine("LoadEnglishBundle", LoadEnglishBundle());
    startCoroutine("LoadSpeechBundle", LoadSpeechBundle());
    startCoroutine("LoadBundleObjectVoices", LoadBundleObjectVoices());
}

void AssetBundleManager::addToMap(const std::string& name,
                                  const std::shared_ptr<engine::PackBundle>& bundle) {
    // The first pack stored under a name stays; a later one is ignored and leaves the flag
    // untouched.
    if (dictDownloadedBundles.count(name)) return;
    isDownloadedAssetBundle = true;
    dictDownloadedBundles.emplace(name, bundle);
}

// The name and the callback are taken by value because they must outlive the coroutine's
// suspensions. When a fetch fails, onLoaded is not called and nothing is remembered, so the target
// field keeps its former value.
engine::Co AssetBundleManager::loadPack(
    std::string name, std::function<void(const std::shared_ptr<engine::PackBundle>&)> onLoaded) {
    // Named first: a closure built inside a co_await operand is freed twice by gcc 12.
    GoogleAssetBundleManager::Callback loaded =
        [this, name, onLoaded](const std::shared_ptr<engine::PackRequest>& r, bool ok) {
            if (ok && r->bundle()) {
                onLoaded(r->bundle());
                addToMap(name, r->bundle());
            }
        };
    co_await GoogleAssetBundleManager::fetchPack(*this, name, loaded);
}

engine::Co AssetBundleManager::LoadEnglishBundle() {
    // A pack that is already remembered is reused without a fetch, so repeated language choices
    // cost no second download.
    if (auto found = dictDownloadedBundles.find(kEnglishPack);
        found != dictDownloadedBundles.end()) {
        downloadedBundle = found->second;
        isDownloadedAssetBundle = true;
    } else {
        co_await loadPack(kEnglishPack, [this](const auto& bundle) { downloadedBundle = bundle; });
    }
    // Raised after a failed fetch too, with whatever downloadedBundle held before, so it signals
    // that the attempt has ended and not that it succeeded.
    OnDownloadAssetBundle.get().raise(downloadedBundle);
    co_await engine::nextFrame();
    releaseUnusedAssets();
}

// Unlike the English load, this does not look in the map first, so each run makes a new fetch.
engine::Co AssetBundleManager::LoadSpeechBundle() {
    co_await loadPack(kSpeechPack, [this](const auto& bundle) { downloadedSpeech = bundle; });
    co_await engine::nextFrame();
}

engine::Co AssetBundleManager::LoadBundleObjectVoices() {
    co_await loadPack(kObjectVoicePack, [this](const auto& bundle) { ObjectVoices = bundle; });
    co_await engine::nextFrame();
}

// Gives null until the speech pack has arrived, so callers must be ready for a missing clip while
// loading or after a failed fetch.
std::shared_ptr<const engine::AudioClip> AssetBundleManager::GetAssetBundleSoundForSpeech(
    const std::string& SoundName) const {
    return downloadedSpeech ? downloadedSpeech->loadClip(SoundName).shared() : nullptr;
}

// True means the error was flagged just now: the device is offline and the loading indicator
// exists and is visible. The flag is not cleared here.
bool AssetBundleManager::flagInternetErrorWhenOffline(bool online) {
    engine::Object* indicator = loading.get();
    if (online || !indicator || !indicator->activeInHierarchy()) return false;
    calledFromInternetError = true;
    return true;
}

// A missing reachability service counts as offline.
bool AssetBundleManager::IsInternetAvailable(const engine::Component& manager) {
    const auto* reachability = manager.engine().service<engine::Reachability>();
    return reachability && reachability->isOnline();
}

// Meant to be invoked repeatedly on the given manager under this very name, since that is the name
// it cancels. Polling goes on until the error has been flagged once.
void AssetBundleManager::CheckForInternetContinuous(engine::Component& manager) {
    AssetBundleManager* sounds = instance();
    if (sounds && sounds->flagInternetErrorWhenOffline(IsInternetAvailable(manager)))
        manager.cancelInvoke("CheckForInternetContinuous");
}

void AssetBundleManager::releaseUnusedAssets() {
    // The loaded packs' pictures and clips take part in this release.
    if (auto* resources = engine().service<engine::Resources>()) resources->releaseUnused();
}

void AssetBundleManager::LoadSoundBundle() {
    // Nothing stores another language's bundle name ("OtherLanguageName"), so this path always
    // switches to English and loads the English pack.
    if (auto* prefs = engine().service<engine::Preferences>()) {
        // An absent setting reads as 0, so both values are written on the first pass and left
        // alone once the first is no longer 0.
        if (prefs->getInt("LanguageSelectionAssetUpdateMultiUser", 0) == 0) {
            (void)prefs->setInt("LanguageSelectionAssetUpdateMultiUser", 1);
            (void)prefs->setInt("CallfromSelectLanguageMultiUser", 1);
        }
    }
    LocaleManager* locale = LocaleManager::Instance();
    // Having no current locale counts as not being English. The test avoids a needless locale
    // change when English is already active.
    if (!locale->currentLocale || locale->currentLocale->languageLocale != "EN") {
        locale->ChangeLocale("EN");
    }
    startCoroutine("LoadEnglishBundle", LoadEnglishBundle());
}

// An unlisted bundle name gives "NA" and not an empty text; "HindiSound" gives "HI".
std::string AssetBundleManager::languageOfSoundBundle(std::string_view bundleName) {
    for (const auto& [name, code] : kLanguageBundles) {
        if (equalIgnoringCase(bundleName, name)) return code;
    }
    return "NA";
}

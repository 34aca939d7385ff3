/*
 * Loads the English, speech and object voice packs through the real component and looks up their
 * clips by name. Each test may change the network or the delivery first, then starts the component
 * and runs a few frames for the loads to finish. Clips are reached through the audio links or the
 * component itself, while a listener records every bundle the download event hands out, including
 * null.
 */
#include "content/packs/AssetBundleManager.h"

#include <gtest/gtest.h>

#include "content/ContentTypes.h"
#include "engine/core/Log.h"
#include "engine/delivery/PackBundle.h"
#include "foundation/audio/AudioLinks.h"
#include "foundation/localization/LocaleManager.h"
#include "tests/content/packs/PackRun.h"
#include "tests/support/PlaceServices.h"

namespace {

using engine::NetworkReachability;

class SoundPacksTest : public ::testing::Test {
  protected:
    // The packs are stored and the listener joined before any component exists, so the first load
    // finds its packs and no event is missed.
    SoundPacksTest() : run(home.path()) {
        registerContentTypes(run.engine->registry());
        run.storePack("englishsound_en", {"Hummm_lion", "Hi_rabbit", "Cow"}, true);
        run.storePack("speechfounder", {"Speech_0", "Speech_1"}, true);
        run.storePack("objectvoicesbundle", {"Cow_Voice", "Cow_Voice_Phone"}, true);
        AssetBundleManager::OnDownloadAssetBundle.get().join(
            [this](std::shared_ptr<engine::PackBundle> b) { raised.push_back(b); }, this);
    }
    // Kept out of the constructor so that a test can set the network state or a delivery fault
    // before loading begins.
    AssetBundleManager& start() {
        return *run.engine->stage()
                    .createObject("AssetBundleManager")
                    ->addComponent<AssetBundleManager>();
    }
    static bool english(const std::string& name) {
        return AudioLinks::englishSound.get()(name) != nullptr;
    }
    static bool voice(const std::string& name) {
        return AudioLinks::objectVoice.get()(name) != nullptr;
    }

    // Must stay above the run, which is built from its path; members are initialised in the order
    // they are declared.
    testsupport::TempDir home;
    packtest::PackRun run;
    std::vector<std::shared_ptr<engine::PackBundle>> raised;
};

TEST_F(SoundPacksTest, ClipsOfAllThreePacksByNameOnceLoadedEvenOffline) {
    run.net.state = NetworkReachability::NotReachable;
    engine::LogCapture log;
    AssetBundleManager& sounds = start();
    // Starting only begins the loads, so a lookup before the first frame finds no clip.
    EXPECT_FALSE(english("Hummm_lion")) << "nothing before the packs load";
    run.frames(3);
    EXPECT_TRUE(english("Hummm_lion"));
    EXPECT_TRUE(voice("Cow_Voice"));
    EXPECT_TRUE(sounds.GetAssetBundleSoundForSpeech("Speech_1"));
    EXPECT_FALSE(english("Cow_Voice")) << "each pack holds its own clips";
    EXPECT_FALSE(sounds.GetAssetBundleSoundForSpeech("Speech_9"));
    // Three packs load but the event is raised once, with the English bundle.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], sounds.downloadedBundle);
    EXPECT_EQ(sounds.dictDownloadedBundles.size(), 3u);
    EXPECT_TRUE(sounds.isDownloadedAssetBundle);
    EXPECT_EQ(log.errorCount(), 0);
    for (const char* pack : {"englishsound_en", "speechfounder", "objectvoicesbundle"})
        EXPECT_TRUE(
            log.contains(std::string("AssetBundle Download Status : LoadAssetBundleCoroutine ") +
                         pack + ":1:Loaded"))
            << pack;
}

TEST_F(SoundPacksTest, AMissingEnglishPackRaisesNoneAndLeavesTheOthersAlone) {
    // Set before the start, as the request for the pack would otherwise already be under way.
    run.delivery->faults("englishsound_en").missing = true;
    engine::LogCapture log;
    AssetBundleManager& sounds = start();
    run.frames(4);
    ASSERT_EQ(raised.size(), 1u);
    // A failed English load still raises the event, so listeners have to expect a null bundle.
    EXPECT_EQ(raised[0], nullptr);
    EXPECT_FALSE(english("Hummm_lion"));
    EXPECT_TRUE(voice("Cow_Voice_Phone"));
    EXPECT_TRUE(sounds.GetAssetBundleSoundForSpeech("Speech_0"));
    EXPECT_TRUE(log.contains(
        "AssetBundle Download Error : LoadAssetBundleCoroutine englishsound_en:PackUnavailable"));
}

TEST_F(SoundPacksTest, TheEnglishPathTakesTheLoadedPackFromTheMapWithoutANewRequest) {
    testsupport::placeService<LocaleManager>(*run.engine);  // the path switches to English
    AssetBundleManager& sounds = start();
    run.frames(3);
    // Counted after the first loads are done, so any increase would come from the call below.
    const auto before = run.delivery->calls().size();
    sounds.LoadSoundBundle();
    run.frames(2);
    EXPECT_EQ(run.delivery->calls().size(), before);
    // The event is raised again although nothing was requested, so a listener can hear of the same
    // bundle twice.
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1], sounds.downloadedBundle);
}

// The whole name is looked up, not its ending: "klingonsound" is shaped like the others and still
// gives "NA", as does an empty name.
TEST(SoundBundleLanguages, NamesIgnoringCaseAndUnknownAsNA) {
    for (const auto& [name, code] :
         std::vector<std::pair<const char*, const char*>>{{"englishsound_en", "EN"},
                                                          {"HindiSound", "HI"},
                                                          {"japanesesound", "JP"},
                                                          {"swahilisound", "ZA"},
                                                          {"klingonsound", "NA"},
                                                          {"", "NA"}})
        EXPECT_EQ(AssetBundleManager::languageOfSoundBundle(name), code) << name;
}

}  // namespace

/*
 * Exercises the photo pack manager against a simulated pack store: start-time loading from the
 * recorded id list, downloads asked for by a parent, progress, lookups of pictures and clips, and
 * the older bundle cache. The fixture's launch() starts a complete run on a temporary home folder,
 * and the tests then advance frames and compare delivery calls, completion events, table rows and
 * the stored list. Since the home folder outlives a run, a second launch() acts as a restart with
 * the preferences kept. A closing plain test checks the id list and web manifest parsers without
 * an engine.
 */
#include "content/packs/PhotoAssetBundleManager.h"

#include <gtest/gtest.h>

#include "content/ContentTypes.h"
#include "content/catalogue/ObjectsCategoriesManager.h"
#include "content/packs/AssetBundleManager.h"
#include "content/packs/DownloadedIdList.h"
#include "content/packs/WebBundleManifest.h"
#include "engine/core/Log.h"
#include "engine/delivery/BundleCache.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Sprite.h"
#include "foundation/input/InputController.h"
#include "tests/content/packs/PackRun.h"
#include "tests/support/PlaceServices.h"

namespace {

namespace fs = std::filesystem;
using Event = std::pair<int, bool>;
constexpr const char* kIds = PhotoAssetBundleManager::kDownloadedIdsKey;

// Packs of the photo table by id (5 to 18), two items each.
const std::map<int, std::string> kPacks = {{5, "wild_animals_pack_1"}, {6, "birds_pack_1"},
                                           {7, "sea_animals_pack_1"},  {8, "toys_pack_1"},
                                           {9, "clothes_pack_1"},      {12, "transports_pack_1"}};

// Each test must call launch() before it touches run or photos, which are null until then.
class PhotoManagerTest : public ::testing::Test {
  protected:
    // A launch: the run, the photo manager placed and shown (its table), then the current
    // child's catalogue, as the main stage does before the start steps.
    void launch(const std::function<void(packtest::PackRun&)>& before = {}) {
        // The old run is destroyed first; assignment alone would build the new run on the same
        // home folder while the old one was still alive.
        run.reset();
        run = std::make_unique<packtest::PackRun>(home.path());
        registerContentTypes(run->engine->registry());
        // Id 6, for example, stores "birds_pack_1" with Item6 and Other6, each as a .jpg, a name
        // clip and a _Voice clip.
        for (const auto& [id, pack] : kPacks)
            run->storePhotoPack(pack, {"Item" + std::to_string(id), "Other" + std::to_string(id)});
        // The hook runs after the store is filled but before the managers are placed, so
        // preferences, faults and services set here already hold when start-time loading begins.
        if (before) before(*run);
        photos = std::get<0>(
            testsupport::placeServices<PhotoAssetBundleManager, ObjectsCategoriesManager>(
                *run->engine));
        ObjectsCategoriesManager::Instance()->LoadXdocCategories("Child 1");
        PhotoAssetBundleManager::OnPhotoBundleDownloadCompleted.get().join(
            [this](int id, bool ok) {
                events.emplace_back(id, ok);
                // Sampled inside the handler, because the gate's state after run() returns says
                // nothing about the moment of the event. Only the latest event's value is kept.
                gateClosedAtEvent = !InputController::canInput();
            },
            this);
        // Drops anything raised during placement or left from an earlier launch in the same test.
        events.clear();
    }
    std::vector<std::string> retrieved() const {
        std::vector<std::string> out;
        // The prefix "retrieve " is 9 characters long, so "retrieve birds_pack_1" yields
        // "birds_pack_1". Other kinds of call are left out and the request order is kept.
        for (const std::string& c : run->delivery->calls())
            if (c.rfind("retrieve ", 0) == 0) out.push_back(c.substr(9));
        return out;
    }
    // Ids start at 1 and the table at 0, so id 6 reads index 5. The index is unchecked: pass only
    // 1 to 18.
    const PhotoDownloadAssetBundleDetails& row(int id) {
        return photos->lstPhotoBundleDataDetails[id - 1];
    }
    // Also false when the catalogue has no category of that name.
    bool available(const std::string& category) {
        for (const Categories& c : ObjectsCategoriesManager::Instance()->ListOfCategories)
            if (c.Categoryname == category) return c.isDownloadedFromAssetBundle;
        return false;
    }
    // The "<absent>" default tells a key that was never written from a stored blank list.
    std::string ids() { return run->prefs->getString(kIds, "<absent>"); }

    // Declared before run so that it is destroyed after it; the folder is still there while the
    // engine shuts down.
    testsupport::TempDir home;
    std::unique_ptr<packtest::PackRun> run;
    PhotoAssetBundleManager* photos = nullptr;
    std::vector<Event> events;
    bool gateClosedAtEvent = false;
};

TEST_F(PhotoManagerTest, FreshInstallLoadsNothingAndOffersTheBuiltInCategories) {
    launch();
    run->run(1);
    EXPECT_TRUE(retrieved().empty());
    ASSERT_EQ(photos->lstPhotoBundleDataDetails.size(), 18u);
    // Ids 1 to 4 are the built-in categories, which count as downloaded without any pack.
    for (int id = 1; id <= 18; ++id) EXPECT_EQ(row(id).isBundleDownloaded, id <= 4) << id;
    for (const char* c : {"Common Words", "Domestic Animals", "Fruits", "Vegetables"})
        EXPECT_TRUE(available(c)) << c;
    EXPECT_FALSE(available("Birds"));
    EXPECT_EQ(photos->getBundleName("Birds", "Part1"), "birds_pack_1");
    EXPECT_EQ(photos->getBundleName("Birds", "Part2"), "");
}

TEST_F(PhotoManagerTest, EarlierDownloadsLoadAgainOneByOneTheChildsCategoriesFirst) {
    launch([](packtest::PackRun& r) {
        // The list mixes built-in ids, real packs, a non-numeric entry and an empty one. The valid
        // 12 comes last, so it loads only if the bad entries before it are skipped rather than
        // ending the pass.
        EXPECT_TRUE(r.prefs->setString(kIds, "1,2,3,4,7,9,x5,,12"));
        // Clothing (9) and Transport (12) are on for this child, Sea Animals (7) is not.
        r.writeXml(
            "Child 1_Categaries.xml",
            R"(<Categaries><Category Name="txt_common_words" isOn="true" VersionName="Part1"/>
                      <Category Name="txt_Sea_Animals" isOn="false" VersionName="Part1"/>
                      <Category Name="txt_Cloths" isOn="true" VersionName="Part1"/>
                      <Category Name="txt_Transport" isOn="true" VersionName="Part1"/></Categaries>)");
    });
    EXPECT_EQ(ObjectsCategoriesManager::Instance()->CurrentActiveCategoryList, "9,12");
    engine::LogCapture log;
    run->run(0.15);
    EXPECT_EQ(retrieved().size(), 1u) << "one pack at a time";
    run->run(5);
    // The active ids "9,12" are taken from the back, giving 12 then 9; 7 follows because its
    // category is off for this child.
    EXPECT_EQ(retrieved(), (std::vector<std::string>{"transports_pack_1", "clothes_pack_1",
                                                     "sea_animals_pack_1"}));
    EXPECT_TRUE(log.contains("x5")) << "a non-numeric entry is skipped and logged";
    for (int id : {7, 9, 12})
        EXPECT_TRUE(row(id).isBundleDownloaded && row(id).isBundleAlreadyDownload) << id;
    EXPECT_TRUE(available("Clothing"));
    EXPECT_TRUE(available("Sea Animals"));
    EXPECT_EQ(ids(), "1,2,3,4,7,9,x5,,12") << "start-time loads are never recorded again";
}

TEST_F(PhotoManagerTest, AnEmptyListOnlyRefreshesTheCatalogue) {
    launch([](packtest::PackRun& r) { EXPECT_TRUE(r.prefs->setString(kIds, " ")); });
    run->run(1);
    EXPECT_TRUE(retrieved().empty());
    EXPECT_TRUE(available("Fruits"));
}

TEST_F(PhotoManagerTest, AParentsDownloadIsSampledRecordedAndAnnounced) {
    launch();
    run->run(0.5);
    // Lowered from the 250'000 set by PackRun so that the transfer is still under way when
    // progress is sampled about a second later.
    run->delivery->setBandwidth(20'000);
    photos->DownloadAssetFromServer(6);
    EXPECT_EQ(photos->downloadingProgress, 0);
    run->frames(2);
    EXPECT_TRUE(row(6).isStartBundleDownload);
    run->run(1);
    const float midway = photos->downloadingProgress;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100);
    run->run(6);
    EXPECT_EQ(events, (std::vector<Event>{{6, true}}));
    EXPECT_TRUE(gateClosedAtEvent) << "the gate closes for 0.5 s before the event";
    // The key was absent before, so the first recorded download also writes the built-in ids 1 to
    // 4 ahead of the new one.
    EXPECT_EQ(ids(), "1,2,3,4,6");
    EXPECT_TRUE(row(6).isBundleDownloaded && row(6).isBundleAlreadyDownload);
    EXPECT_FALSE(row(6).isStartBundleDownload);
    EXPECT_TRUE(available("Birds"));
    EXPECT_FALSE(photos->IsCalledFromDownload);
    EXPECT_EQ(retrieved(), std::vector<std::string>{"birds_pack_1"})
        << "the loader ran again and found nothing new";
    ASSERT_TRUE(photos->getSpriteFromDownloadAsset("Item6", "birds_pack_1"));
    EXPECT_TRUE(photos->getAudioVoiceFromDownloadAsset("Item6_Voice", "birds_pack_1"));
    EXPECT_FALSE(photos->getAudioFromDownloadAsset("Item6", "toys_pack_1")) << "not loaded";
}

TEST_F(PhotoManagerTest, AFailedDownloadIsAnnouncedAndNotRecorded) {
    launch([](packtest::PackRun& r) { r.delivery->faults("birds_pack_1").failAtProgress = 0.5; });
    run->run(0.2);
    photos->DownloadAssetFromServer(6);
    run->run(3);
    EXPECT_EQ(events, (std::vector<Event>{{6, false}}));
    // A failure leaves the key unwritten; not even the built-in ids are stored.
    EXPECT_EQ(ids(), "<absent>");
    EXPECT_FALSE(row(6).isStartBundleDownload);
    EXPECT_FALSE(available("Birds"));
}

TEST_F(PhotoManagerTest, ProgressIsAWholePercentageWithHalvesToEven) {
    // 0.125 is 12.5 % and must show 12, where rounding halves up would give 13. 0.375 is 37.5 %
    // and must show 38, where truncation would give 37. Both fractions are exact in binary, so
    // they are true halves.
    for (const auto& [at, shown] :
         std::vector<std::pair<double, float>>{{0.125, 12}, {0.375, 38}}) {
        // The init capture copies the value; C++17 does not let a lambda capture a structured
        // binding by its name alone.
        launch([at = at](packtest::PackRun& r) {
            r.delivery->faults("birds_pack_1").stallAtProgress = at;
        });
        photos->DownloadAssetFromServer(6);
        run->run(2);
        EXPECT_EQ(photos->downloadingProgress, shown) << at;
    }
}

TEST_F(PhotoManagerTest, AParentsDownloadDuringStartUpLoadingIsTheParentsAndStopsNothing) {
    launch([](packtest::PackRun& r) {
        EXPECT_TRUE(r.prefs->setString(kIds, "1,2,3,4,7,9"));
        // Slow enough that Clothing is still in flight when both of the parent's requests arrive.
        r.delivery->setBandwidth(40'000);
    });
    // The new child has every category on, so Clothing (9) loads before Sea Animals (7).
    run->run(0.3);
    ASSERT_EQ(retrieved(), std::vector<std::string>{"clothes_pack_1"});
    photos->DownloadAssetFromServer(6);  // a pack nobody loads yet
    run->run(0.5);
    photos->DownloadAssetFromServer(9);  // the one the loader is fetching: joins it
    run->run(12);
    // The stored "1,2,3,4,7,9" gains 9 when the joined transfer ends and 6 when its own does.
    // Appending does not remove duplicates, hence "9,9".
    EXPECT_EQ(ids(), "1,2,3,4,7,9,9,6")
        << "the parent's two requests are recorded, the loader's own load of 7 is not";
    for (int id : {6, 7, 9}) EXPECT_TRUE(row(id).isBundleDownloaded) << id;
    // Pack 7 is announced too, although only the loader asked for it: a start-time load through
    // delivery raises the event but records nothing.
    for (int id : {6, 7, 9})
        EXPECT_EQ(std::count(events.begin(), events.end(), Event{id, true}), 1) << id;
    const auto asked = retrieved();
    // Joining means that the second request for pack 9 adds no further retrieve call.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "clothes_pack_1"), 1);
    EXPECT_FALSE(photos->IsCalledFromDownload);
}

TEST_F(PhotoManagerTest, ProgressFollowsTheParentsRequestWhileOneRuns) {
    launch([](packtest::PackRun& r) {
        EXPECT_TRUE(r.prefs->setString(kIds, "1,2,3,4,7"));
        r.delivery->faults("sea_animals_pack_1").stallAtProgress = 0.8;
        r.delivery->faults("birds_pack_1").stallAtProgress = 0.3;
    });
    run->run(1);
    EXPECT_EQ(photos->downloadingProgress, 80) << "the start-time request while it runs alone";
    photos->DownloadAssetFromServer(6);
    run->run(1);
    // Pack 7 is still stalled at 80 %, so 30 shows that the parent's request replaces the loader's
    // value instead of being combined with it.
    EXPECT_EQ(photos->downloadingProgress, 30);
}

TEST_F(PhotoManagerTest, AParentsRequestNeverEndsSilently) {
    launch([](packtest::PackRun& r) { EXPECT_TRUE(r.prefs->setString(kIds, "1,2,3,4,8")); });
    run->run(3);
    ASSERT_TRUE(row(8).isBundleDownloaded);
    // The start-time load of 8 raised its own event, which would otherwise be counted with the
    // parent's.
    events.clear();
    engine::LogCapture log;
    photos->DownloadAssetFromServer(8);
    run->run(0.5);
    EXPECT_TRUE(log.contains("File is already added"));
    // No frame runs between this call and the checks, so an id outside the 18 rows must log and
    // raise its failure event within the call itself.
    photos->DownloadAssetFromServer(42);
    EXPECT_TRUE(log.contains("42"));
    EXPECT_EQ(events, (std::vector<Event>{{8, true}, {42, false}}));
}

TEST_F(PhotoManagerTest, OlderWebBundlesLoadFromTheBundleCacheOrFallThroughToDelivery) {
    const std::string version = "00112233445566778899aabbccddeeff";
    auto withCache = [&](bool cached) {
        // cached is captured by value because the returned hook outlives this call; version and
        // home live until the test ends, so references to them hold.
        return [&, cached](packtest::PackRun& r) {
            // The home folder still has the bundle stored by the first launch. Removing it while
            // the hash preference stays set produces the miss.
            if (!cached) fs::remove_all(home.path() / "cache" / "bundles");
            auto cache = std::make_shared<engine::BundleCache>(home.path() / "cache" / "bundles");
            if (cached) {
                ASSERT_TRUE(cache->store(
                    "toys_pack_1", *engine::Hash128::parse(version),
                    {{"Kite.jpg", engine::AssetType::Image, engine::test::pngBytes(4, 4), ""}}));
            }
            r.engine->services().set(cache);
            EXPECT_TRUE(r.prefs->setString(kIds, "1,2,3,4,8"));
            EXPECT_TRUE(r.prefs->setString("toys_pack_1_hash", version));
        };
    };
    // A hit: loaded from the cache, no delivery request, the row marked by the loader.
    launch(withCache(true));
    run->run(1);
    EXPECT_TRUE(retrieved().empty());
    EXPECT_TRUE(row(8).isBundleDownloaded);
    EXPECT_TRUE(photos->getSpriteFromDownloadAsset("Kite", "toys_pack_1"));
    EXPECT_TRUE(events.empty()) << "the cache path raises nothing at start";

    // A miss after a restart: silent at start, then a parent's request goes to delivery and
    // drops the stale hash once that succeeds.
    launch(withCache(false));
    run->run(1);
    // The pack is in the store, yet the loader does not turn to delivery by itself after a miss;
    // only the parent's request below does.
    EXPECT_TRUE(retrieved().empty());
    EXPECT_FALSE(row(8).isBundleDownloaded);
    photos->DownloadAssetFromServer(8);
    run->run(3);
    EXPECT_EQ(retrieved(), std::vector<std::string>{"toys_pack_1"});
    EXPECT_EQ(events, (std::vector<Event>{{8, true}}));
    EXPECT_FALSE(run->prefs->has("toys_pack_1_hash"));
}

TEST_F(PhotoManagerTest, BuiltInPicturesComeFromTheShippedSprites) {
    launch();
    EXPECT_TRUE(PhotoAssetBundleManager::isDefaultBundle("Animals_PhoneMode"));
    EXPECT_FALSE(PhotoAssetBundleManager::isDefaultBundle("birds_pack_1"));
    std::shared_ptr<engine::Sprite> cow =
        photos->getSpriteFromDownloadAsset("Cow", "Domestic Animals");
    ASSERT_TRUE(cow);
    // Pictures made by storePhotoPack are 16 by 16, so a width of 512 cannot come from a store
    // pack.
    EXPECT_EQ(cow->texture()->width(), 512);
    EXPECT_FALSE(photos->getSpriteFromDownloadAsset("Unicorn", "Domestic Animals"));
}

TEST_F(PhotoManagerTest, TheConnectionCheckFlagsAnErrorWhileTheSoundPacksShowTheirIndicator) {
    launch();
    auto* sounds = run->engine->stage().createObject("Sounds")->addComponent<AssetBundleManager>();
    engine::Object* indicator = run->engine->stage().createObject("Loading");
    sounds->loading = engine::Ref<engine::Object>(indicator);
    photos->invokeRepeating("CheckForInternetContinuous", 0.1, 1);
    // Each 1.5 s run is longer than the 1 s repeat period, so a check falls both in the online
    // stretch and in the offline one.
    run->run(1.5);
    EXPECT_FALSE(sounds->calledFromInternetError) << "online";
    run->net.state = engine::NetworkReachability::NotReachable;
    run->run(1.5);
    EXPECT_TRUE(sounds->calledFromInternetError);
    EXPECT_FALSE(photos->isInvoking("CheckForInternetContinuous")) << "it stops repeating";
}

TEST(ContentPackTexts, IdListsAndWebManifests) {
    // Empty entries are kept by split and rejected later by parseId, so splitting never fails on a
    // damaged list.
    EXPECT_EQ(DownloadedIdList::split("1,,x,12"), (std::vector<std::string>{"1", "", "x", "12"}));
    // The whole entry must be digits: a trailing blank or a sign is refused, and 99999999999 is
    // refused because it does not fit an int.
    for (const auto& [entry, id] :
         std::vector<std::pair<const char*, std::optional<int>>>{{"12", 12},
                                                                 {"", std::nullopt},
                                                                 {"x7", std::nullopt},
                                                                 {"7 ", std::nullopt},
                                                                 {"-3", std::nullopt},
                                                                 {"99999999999", std::nullopt}})
        EXPECT_EQ(DownloadedIdList::parseId(entry), id) << entry;
    EXPECT_EQ(DownloadedIdList::append("1,2,3,4", 6), "1,2,3,4,6");

    // Two "Hash:" lines are present; the version must come from the one under AssetFileHash, and
    // its upper-case digits print back in lower case.
    const std::string good =
        "ManifestFileVersion: 0\nCRC: 1\nHashes:\n  AssetFileHash:\n    serializedVersion: 2\n"
        "    Hash: 00112233445566778899AABBCCDDEEFF\n  TypeTreeHash:\n    serializedVersion: 2\n"
        "    Hash: 0\nHashAppended: 0\nSize: 123456\n";
    auto parsed = WebBundleManifest::parse(good);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->version.toString(), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(parsed->size, 123456u);
    EXPECT_FALSE(WebBundleManifest::parse(good.substr(0, good.find("HashAppended")))) << "short";
    std::string badSize = good;
    // The first "123456" in the text is the Size value, as the hash has no such run of digits.
    // "12ab" must fail outright, not be read as 12.
    badSize.replace(badSize.find("123456"), 6, "12ab");
    EXPECT_FALSE(WebBundleManifest::parse(badSize));
    // Padded with blank lines so that it is the content, not a shortage of lines, that gets it
    // refused.
    EXPECT_FALSE(WebBundleManifest::parse("no marker\n\n\n\n\n\n\n\n\n\n\n"));
}

}  // namespace

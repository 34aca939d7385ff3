/*
 * Checks the rhyme library from launch to launch: loading recorded packs, downloading and deleting
 * them, keeping each child's favourites, and choosing what to play. Each test goes through one
 * fixture, whose launch() prepares the store, preferences and current child before the library
 * component is created, because the library reads them as it starts. Time passes only when a test
 * runs frames, so a check placed between two runs pins down what has happened by then. Results are
 * read from the library's fields, the stored preferences, the request log of the pack delivery and
 * the completion events the fixture collects. A second launch on the same home stands for the next
 * start of the app, with preferences and installed packs kept.
 */
#include "content/rhymes/RhymesAssetBundleManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

#include "content/ContentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/delivery/PackBundle.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Sprite.h"
#include "foundation/input/InputController.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/profiles/ProfileLinks.h"
#include "shell/ParentSectionLinks.h"
#include "tests/content/packs/PackRun.h"
#include "tests/content/rhymes/RhymeFixturePack.h"
#include "tests/support/PlaceServices.h"

namespace {

using Event = std::pair<int, bool>;
using Ids = std::vector<int>;
// The two id lists are device preferences, read back with pref(); the favourites belong to the
// current child and are read with storedFavourites().
constexpr const char* kIds = RhymesAssetBundleManager::kDownloadedIdsKey;
constexpr const char* kPlayable = RhymesAssetBundleManager::kPlayableIdsKey;
constexpr const char* kFavorites = RhymesAssetBundleManager::kFavoritesKey;
constexpr const char* kRhyme1 = "twinkle_twinkle_little_star";

// Rhyme packs of the table by id, with the built-in one.
const std::map<int, std::string> kPacks = {
    {3, "humpty_dumpty"},          {4, "five_little_ducks"},
    {5, "the_wheels_on_the_bus"},  {7, "hickory_dickory_dock"},
    {9, "miss_polly_had_a_dolly"}, {13, "london_bridge_is_falling_down"}};

// Writes into the run's store. Called from a launch hook with the name of a default pack, it puts
// a pack of another length in its place.
void storeRhymePack(packtest::PackRun& r, const std::string& name, double seconds = 0.4,
                    bool installTime = false) {
    rhymetest::writeRhymePack(r.storeFolder(), name, seconds, installTime);
}

// Holds one home folder, at most one running app on it, and the library of that app. Tests call
// launch() first; the pointer `library` belongs to that run's stage and must not be used after the
// run is reset.
class RhymesLibraryTest : public ::testing::Test {
  protected:
    // A launch on the home: the run with the rhyme packs in its store, the current child (with
    // these favourites when given), then the library placed and shown as in the main stage.
    void launch(const std::function<void(packtest::PackRun&)>& before = {},
                const std::optional<std::string>& favourites = std::nullopt) {
        // The previous run ends before a new one opens the same home, so two runs never share its
        // files.
        run.reset();
        run = std::make_unique<packtest::PackRun>(home->path());
        registerContentTypes(run->engine->registry());
        // No picture catalogue in these runs.
        ProfileLinks::loadChildCategories = std::function<void(const std::string&)>();
        // Only the built-in rhyme is marked as an install-time pack; the others have to be
        // downloaded.
        storeRhymePack(*run, kRhyme1, 0.4, true);
        for (const auto& [id, pack] : kPacks) storeRhymePack(*run, pack);
        // The hook comes after the default packs and before the library exists, so it can replace
        // packs and set the record, faults or bandwidth that the library meets at its start.
        if (before) before(*run);
        MultiUserController* profiles =
            testsupport::placeService<MultiUserController>(*run->engine);
        // Without a value the child keeps what the home has stored, as on a relaunch; an empty
        // string is a value too and stores an empty list.
        if (favourites) {
            ASSERT_TRUE(profiles->SetCurrentChildValue(kFavorites, *favourites, true));
        }
        library = run->engine->stage()
                      .createObject("RhymesAssetBundleManager")
                      ->addComponent<RhymesAssetBundleManager>();
        // The gate and the running flag are copied during the announcement, since both can change
        // soon afterwards. With several events the two copies describe the last one.
        RhymesAssetBundleManager::OnRhymesBundleDownloadCompleted.get().join(
            [this](int id, bool ok) {
                events.emplace_back(id, ok);
                gateClosedAtEvent = !InputController::canInput();
                runningAtEvent = library->DownloadRunning;
            },
            this);
        // A relaunch within a test starts with no events left over from the launch before.
        events.clear();
    }
    // The arguments of the delivery calls with this verb, in call order: "retrieve humpty_dumpty"
    // gives "humpty_dumpty" for "retrieve". The space after the verb keeps longer verbs with the
    // same beginning out.
    std::vector<std::string> calls(const std::string& verb) const {
        std::vector<std::string> out;
        for (const std::string& c : run->delivery->calls())
            if (c.rfind(verb + " ", 0) == 0) out.push_back(c.substr(verb.size() + 1));
        return out;
    }
    // Ids count from 1 and list positions from 0, so rhyme 5 is at position 4. The id is not
    // checked and must be one of the table's.
    const PhotoDownloadAssetBundleDetails& row(int id) {
        return library->lstRhymesBundleDataDetails[id - 1];
    }
    // "<absent>" tells a key that was never written from one that holds an empty list.
    std::string pref(const char* key) { return run->prefs->getString(key, "<absent>"); }
    std::string storedFavourites() {
        return MultiUserController::Instance()->GetCurrentChildValueString(kFavorites);
    }

    // Each case of a table starts on a home of its own.
    void freshHome() {
        // The run goes first because it works in the folder that the next line deletes.
        run.reset();
        home = std::make_unique<testsupport::TempDir>();
    }
    // How many log lines are exactly this line.
    static int lines(const engine::LogCapture& log, const std::string& line) {
        // A hit counts only at the start of the text or right after a line break, so a longer line
        // that merely ends in the same words is left out.
        int n = 0;
        for (std::size_t at = log.text().find(line + "\n"); at != std::string::npos;
             at = log.text().find(line + "\n", at + 1))
            if (at == 0 || log.text()[at - 1] == '\n') ++n;
        return n;
    }

    // Declared before the run so that it is destroyed after it: members go in reverse order, and
    // the run uses this folder to its end.
    std::unique_ptr<testsupport::TempDir> home = std::make_unique<testsupport::TempDir>();
    std::unique_ptr<packtest::PackRun> run;
    RhymesAssetBundleManager* library = nullptr;
    std::vector<Event> events;
    bool gateClosedAtEvent = false;
    bool runningAtEvent = false;
};

// ---- the library ----

TEST_F(RhymesLibraryTest, AFreshInstallAsksOnceForTheBuiltInRhymeAndChecksFavouritesLater) {
    // Capturing starts before the launch so that messages logged while the library is set up are
    // counted too.
    engine::LogCapture log;
    launch();
    ASSERT_EQ(library->lstRhymesBundleDataDetails.size(), 23u);
    // Rhyme 1 counts as downloaded from the first moment, although its clip is only there once its
    // pack has been fetched.
    for (int id = 1; id <= 23; ++id) EXPECT_EQ(row(id).isBundleDownloaded, id == 1) << id;
    EXPECT_EQ(row(23).CategoryName, "Head, Shoulders, Knees & Toes");
    EXPECT_FALSE(library->getAudioFromDownloadAsset(1)) << "rhyme 1 before its pack arrives";
    run->frames(1);
    EXPECT_TRUE(library->isCheckDownloadedRhymes) << "the empty loader run has ended";
    EXPECT_TRUE(library->isInvoking("setUserFavoriteRhymesList"));
    run->run(0.2);
    EXPECT_FALSE(library->isInvoking("setUserFavoriteRhymesList")) << "0.2 s after the loader";
    run->run(1);
    EXPECT_EQ(calls("retrieve"), std::vector<std::string>{kRhyme1});
    EXPECT_EQ(lines(log, std::string("AssetBundle Download : LoadAssetBundleCoroutine ") + kRhyme1),
              1);
    EXPECT_EQ(log.errorCount(), 0);
    EXPECT_EQ(pref(kIds), "<absent>");
    EXPECT_FALSE(library->DownloadRunning) << "the built-in load sets no running flag";
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(library->getAudioFromDownloadAsset(1));
    EXPECT_TRUE(library->getSpriteFromDownloadAsset(1));
    EXPECT_FALSE(library->getAudioFromDownloadAsset(5)) << "not downloaded";
    EXPECT_FALSE(library->getSpriteFromDownloadAsset(0)) << "no such rhyme";
}

// Follows one request through its states: flag on at once, progress strictly between 0 and 100 on
// the way, then record, pool and marks updated.
TEST_F(RhymesLibraryTest, AParentsDownloadIsSampledRecordedAndAnnouncedWithTheGateClosed) {
    launch();
    run->run(0.5);
    // Slow enough to catch the transfer midway: with 3 s of sound taking about 130 kB, this 0.4 s
    // clip is about 17 kB, still incomplete after the first 1.5 s and finished within the next 4
    // s.
    run->delivery->setBandwidth(6'000);
    engine::LogCapture log;
    library->DownloadAssetFromServer(5);
    EXPECT_TRUE(library->DownloadRunning) << "on at once, before the load call's frame";
    EXPECT_EQ(library->downloadingProgress, 0);
    run->frames(2);
    EXPECT_FALSE(library->isShowRhymesDownloadIcon(5)) << "the download runs";
    EXPECT_TRUE(library->isShowRhymesDownloadingIcon(5));
    run->run(1.5);
    EXPECT_GT(library->downloadingProgress, 0);
    EXPECT_LT(library->downloadingProgress, 100);
    run->run(4);
    EXPECT_EQ(events, (std::vector<Event>{{5, true}}));
    EXPECT_TRUE(gateClosedAtEvent);
    EXPECT_FALSE(runningAtEvent);
    // The record did not exist before, and the first entry written to it brings the built-in rhyme
    // along: "1,5", not "5".
    EXPECT_EQ(pref(kIds), "1,5");
    EXPECT_EQ(pref(kPlayable), "1,5");
    EXPECT_EQ(library->lstRandomPlayRhymes, (std::vector<std::string>{"1", "5"}))
        << "the pool was refilled";
    EXPECT_TRUE(row(5).isBundleDownloaded && row(5).isBundleAlreadyDownload);
    EXPECT_FALSE(library->isShowRhymesDownloadIcon(5));
    EXPECT_FALSE(library->IsCalledFromDownload);
    EXPECT_EQ(calls("retrieve"), (std::vector<std::string>{kRhyme1, "the_wheels_on_the_bus"}))
        << "the loader ran again and found nothing new";
    EXPECT_TRUE(log.contains("AssetBundle Download : assetName  ::  the_wheels_on_the_bus :: 4"));
    EXPECT_TRUE(log.contains(
        "AssetBundle Download : LoadRhymesBundle the_wheels_on_the_bus:True:Loaded:None"));
    EXPECT_TRUE(
        log.contains("AssetBundle Download : Result is the_wheels_on_the_bus ::: True "
                     ":: True"));
    EXPECT_TRUE(library->getAudioFromDownloadAsset(5));
}

// A transfer broken off halfway must leave both id lists unwritten and clear the started mark, or
// the rhyme could not be offered for download again.
TEST_F(RhymesLibraryTest, AFailedDownloadIsAnnouncedAndRecordsNothing) {
    launch([](packtest::PackRun& r) {
        r.delivery->faults("the_wheels_on_the_bus").failAtProgress = 0.5;
    });
    run->run(0.2);
    library->DownloadAssetFromServer(5);
    run->run(3);
    EXPECT_EQ(events, (std::vector<Event>{{5, false}}));
    EXPECT_FALSE(runningAtEvent);
    EXPECT_FALSE(library->DownloadRunning);
    EXPECT_EQ(pref(kIds), "<absent>");
    EXPECT_EQ(pref(kPlayable), "<absent>");
    EXPECT_FALSE(row(5).isStartBundleDownload || row(5).isBundleDownloaded);
    EXPECT_TRUE(library->isShowRhymesDownloadIcon(5)) << "offered again";
}

TEST_F(RhymesLibraryTest, StartLoadsTheRhymesOnRecordOneByOneAndSkipsWhatIsNotARhyme) {
    // The record mixes good ids with an empty entry, a word, an id beyond the 23 rows and a
    // repeated 1. Only 9 and 4 lead to a request of their own; rhyme 1 is still fetched just once.
    launch([](packtest::PackRun& r) { EXPECT_TRUE(r.prefs->setString(kIds, "1,9,,x,99,1,4")); });
    run->frames(1);
    EXPECT_TRUE(row(9).isBundleAlreadyDownload && row(4).isBundleAlreadyDownload)
        << "marked on record at start";
    EXPECT_FALSE(row(9).isBundleDownloaded);
    run->run(3);
    EXPECT_EQ(calls("retrieve"),
              (std::vector<std::string>{kRhyme1, "miss_polly_had_a_dolly", "five_little_ducks"}))
        << "in list order, no reordering";
    EXPECT_TRUE(row(9).isBundleDownloaded && row(4).isBundleDownloaded);
    EXPECT_EQ(events, (std::vector<Event>{{9, true}, {4, true}})) << "start-time loads announce";
    // The text is compared as a whole, so even tidying up the bad entries would count as a
    // rewrite.
    EXPECT_EQ(pref(kIds), "1,9,,x,99,1,4") << "and are never recorded again";
    EXPECT_EQ(pref(kPlayable), "<absent>");
    EXPECT_EQ(library->downloadingProgress, 0) << "start-time loads are not sampled";
}

TEST_F(RhymesLibraryTest, DeletingTakesARhymeOffEverywhereAndItIsNotFetchedAgain) {
    struct Case {
        const char* recorded;
        int id;
        const char* left;
        bool removed;
        bool packFails = false;  // rhyme 5 is on record but its pack did not load
    };
    // In order: a plain deletion, an id listed twice whose two entries both go, the built-in
    // rhyme, which is refused, an id outside the table, also refused, and a rhyme on record whose
    // pack is missing from the store.
    for (const Case& c : {Case{"1,5,9", 5, "1,9", true}, Case{"1,5,9,5", 5, "1,9", true},
                          Case{"1,5,9", 1, "1,5,9", false}, Case{"1,5,9", 42, "1,5,9", false},
                          Case{"1,5,9", 5, "1,9", true, true}}) {
        SCOPED_TRACE(std::string(c.recorded) + " delete " + std::to_string(c.id) +
                     (c.packFails ? " (pack not loaded)" : ""));
        freshHome();
        launch(
            [&](packtest::PackRun& r) {
                EXPECT_TRUE(r.prefs->setString(kIds, c.recorded));
                if (c.packFails) r.delivery->faults("the_wheels_on_the_bus").missing = true;
            },
            "5,9");
        run->run(3);
        ASSERT_EQ(library->favoriteRhymesLst, Ids({5, 9})) << "both on record";
        ASSERT_EQ(library->dictDownloadedBundles.count("the_wheels_on_the_bus"),
                  c.packFails ? 0u : 1u);
        // Taken before the deletion so that the reference can be seen turning empty when the pack
        // is unloaded. Where the pack did not load it is empty from the start.
        engine::AssetRef<const engine::AudioClip> clip;
        if (!c.packFails)
            clip = library->dictDownloadedBundles["the_wheels_on_the_bus"]->loadClip(
                "the_wheels_on_the_bus");
        // Planted under the pack's name plus "_hash", so that the deletion has an entry to clear
        // away.
        EXPECT_TRUE(run->prefs->setString("the_wheels_on_the_bus_hash",
                                          "00112233445566778899aabbccddeeff"));

        library->deleteRhymesBundle(c.id);
        EXPECT_EQ(pref(kIds), c.left);
        EXPECT_EQ(calls("remove"), c.removed ? std::vector<std::string>{"the_wheels_on_the_bus"}
                                             : std::vector<std::string>{});
        // A refused deletion must leave favourites and marks as they were, so the remaining checks
        // do not apply to it.
        if (!c.removed) {
            EXPECT_EQ(library->favoriteRhymesLst, Ids({5, 9}));
            EXPECT_TRUE(row(1).isBundleDownloaded);
            continue;
        }
        EXPECT_FALSE(run->prefs->has("the_wheels_on_the_bus_hash"));
        EXPECT_EQ(library->favoriteRhymesLst, Ids({9}));
        EXPECT_EQ(storedFavourites(), "9");
        EXPECT_TRUE(library->isShowRhymesDownloadIcon(5)) << "the download mark is back";
        EXPECT_FALSE(library->isLoadDownloadedRhyme(5));
        EXPECT_FALSE(library->getAudioFromDownloadAsset(5));
        EXPECT_FALSE(clip) << "the pack was unloaded with its assets";
        EXPECT_EQ(pref(kPlayable), "<absent>") << "the delete screen rewrites that list itself";

        // Same home, no hook and no favourites given: the library starts from just what the
        // deletion left stored. The request log is that of the new run.
        launch();  // the next start
        run->run(3);
        const std::vector<std::string> asked = calls("retrieve");
        EXPECT_EQ(std::count(asked.begin(), asked.end(), "the_wheels_on_the_bus"), 0);
    }
}

// Three overlapping requests of different length show that the flag belongs to all of them
// together and that the first to finish does not switch it off.
TEST_F(RhymesLibraryTest, TheRunningFlagStaysOnWhileAnyRequestRunsAndEachEndsItsOwn) {
    launch([](packtest::PackRun& r) {
        storeRhymePack(r, "the_wheels_on_the_bus", 0.4);
        // Four times as long as the other two, so it is still on its way when they are done.
        storeRhymePack(r, "miss_polly_had_a_dolly", 1.6);
        storeRhymePack(r, "not_a_rhyme", 0.4);
    });
    run->run(0.3);
    run->delivery->setBandwidth(20'000);
    library->DownloadAssetFromServer(5);
    library->DownloadAssetFromServer(9);
    // Asked for by pack name. The table has no row for it, so its completion is announced with id
    // 0.
    library->DownloadAssetFromServer("not_a_rhyme");
    run->run(1.5);
    EXPECT_EQ(events, (std::vector<Event>{{5, true}, {0, true}}));
    EXPECT_TRUE(library->DownloadRunning) << "rhyme 9 still downloads";
    // The last event so far is the one with id 0, and it was announced while rhyme 9 was still
    // loading.
    EXPECT_TRUE(runningAtEvent);
    run->run(4);
    EXPECT_EQ(events.back(), (Event{9, true}));
    EXPECT_FALSE(library->DownloadRunning);
    EXPECT_FALSE(runningAtEvent);
    EXPECT_EQ(pref(kIds), "1,5,9") << "a pack the table lacks is not recorded";
    EXPECT_EQ(pref(kPlayable), "1,5,9");

    // Two completions in one frame, with nobody listening.
    RhymesAssetBundleManager::OnRhymesBundleDownloadCompleted.get().leaveAll(this);
    library->DownloadAssetFromServer(3);
    library->DownloadAssetFromServer(4);
    run->run(3);
    EXPECT_FALSE(library->DownloadRunning);
    EXPECT_TRUE(row(3).isBundleDownloaded && row(4).isBundleDownloaded);
    // New ids are appended in the order they complete; the list is not sorted.
    EXPECT_EQ(pref(kIds), "1,5,9,3,4");
}

TEST_F(RhymesLibraryTest, ADownloadDuringStartUpLoadingIsRecordedAndStopsNothing) {
    launch([](packtest::PackRun& r) {
        EXPECT_TRUE(r.prefs->setString(kIds, "1,7,9"));
        // Slow loading keeps the start-up loader busy with rhyme 7 while the test makes its own
        // requests.
        r.delivery->setBandwidth(8'000);
    });
    run->run(0.3);
    // Rhyme 9 is missing from the list because the loader asks for the next pack only after the
    // current one has ended.
    ASSERT_EQ(calls("retrieve"), (std::vector<std::string>{kRhyme1, "hickory_dickory_dock"}));
    library->DownloadAssetFromServer(5);
    run->run(0.5);
    library->DownloadAssetFromServer(7);  // the one the loader is fetching: joins it
    run->run(12);
    EXPECT_EQ(pref(kIds), "1,7,9,5") << "7 is listed already and is not added again";
    // Rhyme 9 came through the start-up loader alone and so is not added here, whereas 7 is,
    // because the parent's request joined its load.
    EXPECT_EQ(pref(kPlayable), "1,7,5") << "in the order the two requests completed";
    for (int id : {5, 7, 9}) EXPECT_TRUE(row(id).isBundleDownloaded) << id;
    const std::vector<std::string> asked = calls("retrieve");
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "hickory_dickory_dock"), 1);
    EXPECT_FALSE(library->DownloadRunning);
    EXPECT_FALSE(library->IsCalledFromDownload);
}

TEST_F(RhymesLibraryTest, AParentsRequestNeverEndsSilently) {
    launch([](packtest::PackRun& r) { EXPECT_TRUE(r.prefs->setString(kIds, "1,4")); });
    run->run(2);
    ASSERT_TRUE(row(4).isBundleDownloaded);
    // The start-up load of rhyme 4 has announced itself; only answers to the requests below should
    // remain.
    events.clear();
    engine::LogCapture log;
    library->DownloadAssetFromServer(4);
    run->run(0.3);
    EXPECT_TRUE(log.contains("File is already added"));
    // An id outside the table is refused within the call itself: the log line and the failed event
    // are checked without running another frame.
    library->DownloadAssetFromServer(42);
    EXPECT_TRUE(log.contains("42"));
    EXPECT_EQ(events, (std::vector<Event>{{4, true}, {42, false}}));
    EXPECT_FALSE(library->DownloadRunning);
}

// ---- favourites and lists ----

TEST_F(RhymesLibraryTest, StartDropsOnlyTheFavouritesOfRhymesNotOnRecord) {
    struct Case {
        const char* name;
        const char* recorded;
        bool sevenFails;
        Ids kept;
        const char* stored;
    };
    // The record decides, not the loaded pack: with "1,3,7" on record, 7 stays a favourite even if
    // its pack fails, while with "1,3" it is dropped.
    for (const Case& c : {Case{"both loaded", "1,3,7", false, {3, 7}, "3,7"},
                          Case{"7 on record, its pack failed", "1,3,7", true, {3, 7}, "3,7"},
                          Case{"7 not on record", "1,3", false, {3}, "3"}}) {
        SCOPED_TRACE(c.name);
        freshHome();
        launch(
            [&](packtest::PackRun& r) {
                EXPECT_TRUE(r.prefs->setString(kIds, c.recorded));
                if (c.sevenFails) r.delivery->faults("hickory_dickory_dock").missing = true;
            },
            "3,x,7,,3");
        // Just past the 0.2 s delay. The stored "3,x,7,,3" has been read as 3 and 7, without the
        // word, the gap and the repeat, and nothing has been dropped yet.
        run->run(0.25);
        EXPECT_EQ(library->favoriteRhymesLst, Ids({3, 7})) << "loaded 0.2 s after it was shown";
        run->run(3);
        EXPECT_EQ(library->favoriteRhymesLst, c.kept);
        // With nothing dropped the stored text keeps its odd entries; dropping 7 rewrites it as
        // the cleaned list "3".
        EXPECT_EQ(storedFavourites(), std::string(c.kept.size() == 2 ? "3,x,7,,3" : c.stored))
            << "saved only when one was dropped";
        EXPECT_EQ(library->isCurrentRhymeFavorite(7), c.kept.size() == 2);
    }
}

// Preferences that start on their defaults (a damaged "prefs.xml" set aside) know no download:
// a rhyme whose pack is on the device is recorded again, and no favourite is taken away on a
// default's word.
TEST_F(RhymesLibraryTest, DefaultedPreferencesForgetNoDownloadAndNoFavourite) {
    struct Case {
        const char* name;
        bool sevenInstalled;  // the pack of rhyme 7 was downloaded before the preferences broke
    };
    for (const Case& c : {Case{"7 on the device", true}, Case{"7 gone from the device", false}}) {
        SCOPED_TRACE(c.name);
        freshHome();
        launch([](packtest::PackRun& r) { ASSERT_TRUE(r.prefs->setString(kIds, "1,3,7")); }, "3,7");
        run->run(3);
        ASSERT_EQ(library->favoriteRhymesLst, Ids({3, 7}));
        ASSERT_TRUE(run->delivery->isInstalled("hickory_dickory_dock"));
        if (!c.sevenInstalled) {
            ASSERT_TRUE(run->delivery->remove("hickory_dickory_dock"));
        }
        // The run must be over before its preferences file is overwritten, so that it cannot save
        // its own values over the damaged text.
        run.reset();
        // The text breaks off inside a tag, so it cannot be read as XML and the next launch falls
        // back on defaults.
        std::ofstream(home->path() / "data" / "prefs.xml") << "<prefs><string key=";

        launch();
        ASSERT_TRUE(run->prefs->startedOnDefaults());
        run->run(3);
        EXPECT_EQ(library->favoriteRhymesLst, Ids({3, 7}));
        EXPECT_EQ(storedFavourites(), "3,7") << "the child's file is not rewritten";
        // Looking for the digit is enough here, since the ids involved are 1, 3 and 7.
        EXPECT_EQ(pref(kIds).find('7') != std::string::npos, c.sevenInstalled) << pref(kIds);
        EXPECT_EQ(library->isLoadDownloadedRhyme(7), c.sevenInstalled);
        EXPECT_TRUE(library->isLoadDownloadedRhyme(3)) << "3 is on the device too";
    }
}

TEST_F(RhymesLibraryTest, AddingAndRemovingSaveAtOnceAlsoWhenNothingChanges) {
    launch({}, "");
    run->run(1);
    int saves = 0;
    // Each save shows up as one call of this event. Joining after the launch leaves the launch's
    // own write of the favourites out of the count.
    MultiUserController::onVisibleModeChange->join([&] { ++saves; }, this);
    library->addFavoriteRhymesinMyList(1);
    library->addFavoriteRhymesinMyList(1);
    EXPECT_EQ(library->favoriteRhymesLst, Ids({1}));
    library->removeFavoriteRhymesfromMyList(13);  // not a favourite
    // Three calls, three saves: the second add and the removal of a rhyme that is not in the list
    // change nothing but save all the same.
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(storedFavourites(), "1");
    // The handler refers to the local `saves` and must be gone before the test returns.
    MultiUserController::onVisibleModeChange->leaveAll(this);
}

TEST_F(RhymesLibraryTest, AChildSwitchEmptiesTheFavouritesAndRefillsThemLater) {
    launch([](packtest::PackRun& r) { EXPECT_TRUE(r.prefs->setString(kIds, "1,4")); }, "4");
    MultiUserController* profiles = MultiUserController::Instance();
    // The second child gets favourites of its own, then the first becomes current again, so that
    // the switch under test starts from a settled list.
    ASSERT_TRUE(profiles->OnAddNewUser("Asha", false));
    ASSERT_TRUE(profiles->SetCurrentActiveChild("Asha", true, false));
    ASSERT_TRUE(profiles->SetCurrentChildValue(kFavorites, "1,4", true));
    ASSERT_TRUE(profiles->SetCurrentActiveChild("Child 1", true, false));
    run->run(2);
    ASSERT_EQ(library->favoriteRhymesLst, Ids({4}));

    ASSERT_TRUE(profiles->SetCurrentActiveChild("Asha", true, false));
    EXPECT_TRUE(library->favoriteRhymesLst.empty()) << "at once";
    // The refill waits: still empty after 0.15 s, filled by 0.25 s. A list read at once would fail
    // the first of these checks.
    run->run(0.15);
    EXPECT_TRUE(library->favoriteRhymesLst.empty());
    run->run(0.1);
    EXPECT_EQ(library->favoriteRhymesLst, Ids({1, 4}));
}

TEST_F(RhymesLibraryTest, ThePlayListHoldsTheDownloadedRhymesInTableOrder) {
    // Recorded out of order on purpose: the play list has to come out as 1, 4, 9, not in the order
    // of the record or of loading.
    launch([](packtest::PackRun& r) { EXPECT_TRUE(r.prefs->setString(kIds, "1,9,4")); });
    run->run(3);
    library->LoadRhymesDetailforPlay();
    ASSERT_EQ(library->lstOfPlayRhymes.size(), 3u);
    Ids order;
    for (const auto& entry : library->lstOfPlayRhymes) order.push_back(entry.PlayIndex);
    EXPECT_EQ(order, Ids({1, 4, 9}));
    // Positions in the play list count from 0: 9 is the third entry and gives 2, while 13 was not
    // downloaded and gives -1.
    for (const auto& [current, position] :
         std::vector<std::pair<int, int>>{{9, 2}, {1, 0}, {13, -1}}) {
        library->CurrentPlayID = current;
        EXPECT_EQ(library->getCurrentIndexFromDisplayRhymesDetailsList(), position) << current;
    }
    EXPECT_EQ(library->getCurrentRhymesName(2), "Miss Polly had a Dolly");
    EXPECT_TRUE(library->getAudioFromIndex(1));
    EXPECT_TRUE(library->getSpriteFromIndex(2));
    // One step beyond each end of the three entries; the answers are empty rather than an access
    // outside the list.
    for (int outside : {-1, 3}) {
        EXPECT_FALSE(library->getAudioFromIndex(outside)) << outside;
        EXPECT_FALSE(library->getSpriteFromIndex(outside)) << outside;
        EXPECT_EQ(library->getCurrentRhymesName(outside), "") << outside;
    }
    // Unlike the calls above, this one takes a rhyme's id and not its place in the play list: 4
    // names rhyme 4, and 24 is one past the last row.
    EXPECT_EQ(library->getCurrentRhymesBundlenameFromIndex(4), "five_little_ducks");
    EXPECT_EQ(library->getCurrentRhymesBundlenameFromIndex(24), std::nullopt);
}

TEST_F(RhymesLibraryTest, TheToyPhonesPoolPlaysEveryAllowedRhymeOnceBeforeRepeating) {
    struct Case {
        const char* allowed;
        std::multiset<int> firstDraws;
    };
    // The expected draws show the refill: "7" alone comes up three times running, an empty list
    // falls back on rhyme 1, and in "1,x,99,,05" only 1 and 5 count, "05" being read as 5.
    for (const Case& c : {Case{"1,5", {1, 5}}, Case{"7", {7, 7, 7}}, Case{"", {1, 1}},
                          Case{"1,x,99,,05", {1, 5}}}) {
        SCOPED_TRACE(c.allowed);
        launch(
            [&](packtest::PackRun& r) { EXPECT_TRUE(r.prefs->setString(kPlayable, c.allowed)); });
        // A multiset because the order is random and repeats matter. No frame runs before the
        // draws, so they depend on the allowed list and not on loaded packs.
        std::multiset<int> drawn;
        for (std::size_t i = 0; i < c.firstDraws.size(); ++i) {
            const PhotoDownloadAssetBundleDetails* next = library->getCurrentRhymesDetailsForMode();
            ASSERT_NE(next, nullptr);
            drawn.insert(next->Bundle_Id);
        }
        EXPECT_EQ(drawn, c.firstDraws);
        EXPECT_FALSE(library->lstRandomPlayRhymes.empty()) << "refilled when it ran empty";
    }
}

TEST_F(RhymesLibraryTest, TheToyPhonesDrawComesFromTheEnginesRandomSource) {
    std::set<int> firsts;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        launch([](packtest::PackRun& r) { EXPECT_TRUE(r.prefs->setString(kPlayable, "1,4,5,9")); });
        // Seeded after the launch, so that random numbers used while starting up cannot shift the
        // draw.
        run->engine->random().seed(seed);
        const int first = library->getCurrentRhymesDetailsForMode()->Bundle_Id;
        launch([](packtest::PackRun& r) { EXPECT_TRUE(r.prefs->setString(kPlayable, "1,4,5,9")); });
        run->engine->random().seed(seed);
        EXPECT_EQ(library->getCurrentRhymesDetailsForMode()->Bundle_Id, first)
            << "the same seed draws the same rhyme";
        firsts.insert(first);
    }
    // A library that ignored the random source and gave a fixed rhyme would pass the same-seed
    // check; over twelve seeds more than one rhyme has to turn up.
    EXPECT_GT(firsts.size(), 1u);
}

TEST_F(RhymesLibraryTest, APassOfTheGateForTheRhymeListClearsTheLibrarysAskFirstFlag) {
    launch();
    ASSERT_TRUE(library->isOpenParentSectionForDownloadRhymes);
    // The launch alone has to have bound this link; calling it then does what a passed gate does.
    const auto& passed = ParentSectionLinks::selectRhymesStartDownload;
    ASSERT_TRUE(passed);
    passed();
    EXPECT_FALSE(library->isOpenParentSectionForDownloadRhymes);
}

TEST_F(RhymesLibraryTest, ALaterLibraryLeavesTheFirstUntouched) {
    launch();
    run->run(1);
    library->CurrentPlayID = 4;
    // The reference turns empty once the component is destroyed, which is how the end of the
    // second library is seen after two frames.
    engine::Ref<RhymesAssetBundleManager> second(
        run->engine->stage().createObject("Again")->addComponent<RhymesAssetBundleManager>());
    run->frames(2);
    EXPECT_EQ(RhymesAssetBundleManager::instance(), library);
    EXPECT_FALSE(second.get());
    // Still a single request: the second library did not start loading before it went.
    EXPECT_EQ(calls("retrieve"), std::vector<std::string>{kRhyme1});
    EXPECT_EQ(library->CurrentPlayID, 4);
}

}  // namespace

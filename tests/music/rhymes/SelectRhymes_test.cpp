// The rhyme list as a child and a parent use it: the order of its rows, downloads behind the
// parental gate, the busy, offline and failure answers, the favourites tab and closing.
#include "music/rhymes/SelectRhymes.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/profiles/MultiUserController.h"
#include "music/rhymes/RhymesModeGameplay.h"
#include "tests/music/rhymes/RhymesRun.h"

namespace {

using Names = std::vector<std::string>;
constexpr const char* kAll = "UICanvas/SelectRhymes/Panel/ScrollView/AllRhymesScrollContent";

// Keeps the order of the ids given, so comparing with the shown children checks the order of the
// rows as well as their presence.
Names rowsOf(std::initializer_list<int> ids) {
    Names names;
    for (int id : ids) names.push_back("obj_" + std::to_string(id));
    return names;
}

// Adds the list's own lookups to the app runner; a test launches and opens the list before it uses
// them.
class RhymeList : public ::testing::Test, public rhymestest::RhymesRun {
  protected:
    // Asks for the instance on each call, because a test that launches twice gets a new list the
    // second time.
    SelectRhymes* list() { return SelectRhymes::instance(); }
    std::string row(int id) { return std::string(kAll) + "/obj_" + std::to_string(id); }
    // Reads the title without a null check, so the id must have a row in the tab of all rhymes.
    engine::Text* title(int id) {
        return find(row(id) + "/txt_downloadedRhymes")->getComponent<engine::Text>();
    }
    void waitForDownload() {
        // Gives up after 40 s of app time without failing, so the caller has to check the outcome.
        // The 0.6 s afterwards let popups open or close.
        for (int i = 0; i < 400 && library()->DownloadRunning; ++i) h->run(0.1);
        h->run(0.6);
    }
};

TEST_F(RhymeList, PlayableRhymesComeFirstInTheirOrderThenTheOthersFromTheLast) {
    ASSERT_TRUE(launch("1,3,5"));
    ASSERT_TRUE(openList());
    ASSERT_EQ(top(), "SelectRhymes");
    // Rhymes 1, 3 and 5 lead in the order of the stored list; the rest run down from 23 to 2 with
    // those three left out.
    EXPECT_EQ(shownChildren(kAll), rowsOf({1,  3,  5,  23, 22, 21, 20, 19, 18, 17, 16, 15,
                                           14, 13, 12, 11, 10, 9,  8,  7,  6,  4,  2}));
    EXPECT_EQ(title(3)->color, SelectRhymes::RhymesEnableColor);
    EXPECT_NE(title(2)->color, SelectRhymes::RhymesEnableColor);
    EXPECT_TRUE(shown(row(3) + "/Background")) << "a playable rhyme has its heart check";
    EXPECT_TRUE(shown(row(2) + "/Image_downloadIcon"));
    EXPECT_FALSE(shown("SelectRhymes/Panel/btnDelete")) << "the main menu's list deletes nothing";
}

TEST_F(RhymeList, TheFirstDownloadOfAVisitWaitsForTheGateAndTheNextDoesNot) {
    ASSERT_TRUE(launch("1,3,5", rhymestest::RunOptions::slowStore()));
    // A favourite set before the download, so that the end of the test can show the download left
    // the favourites alone.
    library()->addFavoriteRhymesinMyList(3);
    ASSERT_TRUE(openList());
    ASSERT_TRUE(h->tap("obj_23"));
    h->run(0.6);
    ASSERT_EQ(top(), "ParentSectionPopUp");
    ASSERT_TRUE(h->key("Escape"));
    h->run(0.6);
    EXPECT_EQ(top(), "SelectRhymes");
    // Escape at the gate must not count as a pass; the same tap has to bring the gate up again.
    EXPECT_FALSE(library()->DownloadRunning) << "leaving the gate starts nothing";

    ASSERT_TRUE(h->tap("obj_23"));
    h->run(0.6);
    // Has to exist before the gate is passed, since the line it looks for is written during the
    // pass.
    engine::LogCapture log;
    passGate();
    EXPECT_TRUE(log.contains("the rhyme download of SelectRhymes"));
    EXPECT_EQ(top(), "SelectRhymes");
    EXPECT_TRUE(shown(row(23) + "/Image_downloadingIcon"));
    h->run(1);
    const std::string percent =
        find(row(23) + "/Image_downloadingIcon/txt_percentage")->getComponent<engine::Text>()->text;
    // The figure depends on timing, so only the percent sign is checked.
    EXPECT_EQ(percent.back(), '%');
    // Another rhyme while this one loads: the busy popup, nothing else starts.
    ASSERT_TRUE(h->tap("obj_22"));
    h->run(0.6);
    EXPECT_EQ(top(), "DownloadProcessOfRhymesPopupPortrait");
    // Waits for rhyme 23, the first request; the tap on 22 met the busy popup and started no load
    // of its own.
    waitForDownload();
    EXPECT_EQ(top(), "SelectRhymes") << "the completion closes the busy popup";
    // The expected order equals the one before the download: 23 led the others and now ends the
    // playable group, which is the same place. The title colour below is what shows that the row
    // changed sides.
    EXPECT_EQ(shownChildren(kAll), rowsOf({1,  3,  5,  23, 22, 21, 20, 19, 18, 17, 16, 15,
                                           14, 13, 12, 11, 10, 9,  8,  7,  6,  4,  2}))
        << "23 moves to the end of the playable group";
    EXPECT_EQ(title(23)->color, SelectRhymes::RhymesEnableColor);
    EXPECT_EQ(library()->favoriteRhymesLst, (std::vector<int>{3})) << "favourites untouched";

    // Rhyme 22 is asked for again, now that nothing is loading, and its download starts without
    // the gate.
    ASSERT_TRUE(h->tap("obj_22"));
    h->run(0.6);
    EXPECT_EQ(top(), "SelectRhymes") << "the gate was passed for this visit";
    EXPECT_TRUE(library()->DownloadRunning);
}

TEST_F(RhymeList, OfflineOrAFailedDownloadOpensTheConnectionPopup) {
    {
        // Without a network the connection popup comes straight after the tap, in place of the
        // gate.
        ASSERT_TRUE(launch("1", rhymestest::RunOptions::offlineDevice()));
        ASSERT_TRUE(openList());
        ASSERT_TRUE(h->tap("obj_23"));
        h->run(0.6);
        EXPECT_EQ(top(), "NoInternetConnectionErrorPopupPortrait");
        // -1 means that no rhyme is waiting; a remembered id here could be taken up by a later
        // pass of the gate.
        EXPECT_EQ(list()->CurrentDownloadingRhymesID, -1) << "nothing remembered";
    }
    // Here the device is online, so the tap leads to the gate first and the failure arrives only
    // after the download has begun.
    ASSERT_TRUE(launch(
        "1", rhymestest::RunOptions::withFaults({"head_shoulders_knees_and_toes:fail@0.5"})));
    library()->addFavoriteRhymesinMyList(1);
    ASSERT_TRUE(openList());
    ASSERT_TRUE(h->tap("obj_23"));
    h->run(0.6);
    passGate();
    waitForDownload();
    EXPECT_EQ(top(), "NoInternetConnectionErrorPopupPortrait");
    // The row must be back in its state before the tap, with the download icon and no heart check,
    // so that the parent can try again.
    EXPECT_TRUE(shown(row(23) + "/Image_downloadIcon"));
    EXPECT_FALSE(shown(row(23) + "/Background"));
    EXPECT_FALSE(list()->isDownloadRunning);
    EXPECT_EQ(library()->favoriteRhymesLst, (std::vector<int>{1}));
}

TEST_F(RhymeList, OnlyTheRememberedRhymesCompletionEndsItsRequest) {
    ASSERT_TRUE(launch("1"));
    ASSERT_TRUE(openList());
    ASSERT_TRUE(h->tap("obj_23"));
    h->run(0.6);
    ASSERT_EQ(top(), "ParentSectionPopUp");
    // The id is remembered by the tap itself, before the gate is passed, because the download is
    // started from it afterwards.
    ASSERT_EQ(list()->CurrentDownloadingRhymesID, 23);
    // A start-up reload ends while the gate is up; a pack outside the table reports id 0.
    list()->OnRhymesBundleDownloadCompleted(0, true);
    list()->OnRhymesBundleDownloadCompleted(99, true);
    // A failed reload of another rhyme must not clear the request either.
    list()->OnRhymesBundleDownloadCompleted(3, false);
    EXPECT_EQ(list()->CurrentDownloadingRhymesID, 23) << "the parent's request is kept";
    h->run(0.5);
    ASSERT_TRUE(h->key("Escape"));
    h->run(0.6);

    // A load started while the gate was up: the pass shows the busy popup and changes nothing.
    library()->DownloadRunning = true;
    // Called directly, in place of a real pass through the gate, so the test can decide what is
    // loading at that moment.
    list()->ShowDownloadingPercantage();
    h->run(0.6);
    EXPECT_EQ(top(), "DownloadProcessOfRhymesPopupPortrait");
    // This flag belongs to the list and tells of its own download; the one set above belongs to
    // the library and covers any load.
    EXPECT_FALSE(list()->isDownloadRunning);
    EXPECT_EQ(list()->CurrentDownloadingRhymesID, 23);
    // Set back by hand, as no real load is there to end it. Left on, it would send the next call
    // to the busy popup again and the unknown id would not be reached.
    library()->DownloadRunning = false;

    // A remembered id without a pack clears the running flag and is logged.
    engine::LogCapture log;
    // No rhyme has the id 77, so there is nothing to load. If the running flag stayed set after
    // that, the list would wait for a completion that cannot come.
    list()->CurrentDownloadingRhymesID = 77;
    list()->ShowDownloadingPercantage();
    EXPECT_FALSE(list()->isDownloadRunning);
    EXPECT_GE(log.errorCount(), 1);
}

TEST_F(RhymeList, AnEmptyFavouritesTabNamesTheChildAfterAMoment) {
    ASSERT_TRUE(launch("1,3"));
    library()->addFavoriteRhymesinMyList(3);
    ASSERT_TRUE(openList());
    ASSERT_TRUE(h->tap("SelectRhymes/Panel/btn_FavoriteRhymes"));
    h->run(0.6);
    // Only the favourite is listed in this tab, although rhyme 1 is playable too.
    EXPECT_EQ(shownChildren("UICanvas/SelectRhymes/Panel/FavoriteScroll/FavoriteRhymesContainer"),
              rowsOf({3}));
    EXPECT_TRUE(shown("SelectRhymes/Panel/favoritePlayerTextObj"));
    // The heart check in the row takes the rhyme off the favourites, and as it was the only one
    // the tab becomes empty.
    ASSERT_TRUE(h->tap("FavoriteRhymesContainer/obj_3/Background"));
    h->run(0.1);
    EXPECT_FALSE(shown("SelectRhymes/Panel/FavoriteCenterObj")) << "not before 0.2 s";
    // Together with the 0.1 s above this makes 0.3 s, so the notice must appear between the two
    // checks.
    h->run(0.2);
    EXPECT_TRUE(shown("SelectRhymes/Panel/FavoriteCenterObj"));
    EXPECT_FALSE(shown("SelectRhymes/Panel/favoritePlayerTextObj"));
    const std::string notice = find("UICanvas/SelectRhymes/Panel/FavoriteCenterObj/txt_center")
                                   ->getComponent<engine::Text>()
                                   ->text;
    // rfind from position 0 finds the text only at the very start, so this is a test for a prefix.
    // The added space makes sure that the whole name is there.
    EXPECT_EQ(notice.rfind(MultiUserController::Instance()->CurrentActiveChildName + " ", 0), 0u)
        << notice;
    EXPECT_TRUE(library()->favoriteRhymesLst.empty());
}

TEST_F(RhymeList, ClosingOverThePlayerResumesItUnlessItIsPaused) {
    // Each round launches anew, so the paused state of one cannot reach the other.
    for (bool paused : {false, true}) {
        ASSERT_TRUE(launch("1"));
        ASSERT_TRUE(openList());
        ASSERT_TRUE(h->tap("obj_1"));
        // Long enough for the player to be up and the first clip to have started.
        h->run(3.3);
        RhymesModeGameplay* player = RhymesModeGameplay::instance();
        ASSERT_TRUE(player);
        if (paused) {
            // The lock is held for 3.6 s before the pause button is tapped.
            ASSERT_TRUE(h->hold("Btn_Lock", 3.6));
            h->run(0.6);
            ASSERT_TRUE(h->tap("bottomPanel/PauseBtn"));
            h->run(0.6);
        }
        ASSERT_TRUE(h->hold("btnMoreRhymes", 3.6));
        h->run(0.6);
        ASSERT_EQ(top(), "SelectRhymes");
        // Drops the starts from before, so that what is counted below was caused by closing the
        // list: one clip when playing, none when paused.
        mixer().clearEvents();
        ASSERT_TRUE(h->tap("SelectRhymes/Panel/btnClose"));
        h->run(0.8);
        EXPECT_EQ(top(), "GamePlay");
        EXPECT_EQ(started().size(), paused ? 0u : 1u) << (paused ? "paused" : "playing");
        // Opening and closing the list must leave the pause state as the child set it.
        EXPECT_EQ(player->isPauseRhymes, paused);
    }
}

// The times a child meets from the menu to the first rhyme, read from the announcements.
TEST(RhymeListTimes, TheMenuToTheFirstRhymeKeepsItsTimes) {
    app::AppOptions o;
    o.headless = true;
    // The announcements with their times are read from the app's output, so the trace has to be on
    // from the start.
    o.trace = true;
    testsupport::AppHarness h(o);
    ASSERT_TRUE(h.boot());
    h.run(16);
    // Finds the first announcement at or after a given time whose text matches as a whole. In
    // "[t=17.2] screen: GamePlay" the number begins three characters after the bracket and the
    // text two after the closing one. Without a match it gives -1, which puts the difference below
    // zero and fails the check.
    auto timeOf = [&](const std::string& line, double after) {
        const std::string out = h.output();
        for (std::size_t at = out.find("[t="); at != std::string::npos;
             at = out.find("[t=", at + 1)) {
            const std::size_t close = out.find("] ", at);
            const std::size_t end = out.find('\n', close);
            const double t = std::stod(out.substr(at + 3, close - at - 3));
            if (t >= after && out.compare(close + 2, end - close - 2, line) == 0) return t;
        }
        return -1.0;
    };
    // Taken just before the tap, so that an equal line from earlier in the run is passed over.
    const double menuTap = h.engine().clock().time();
    ASSERT_TRUE(h.tap("MainScreen/GameplayModes/RhymesMode"));
    h.run(1);
    EXPECT_NEAR(timeOf("screen: SelectRhymes", menuTap) - menuTap, 0.5, 0.05);
    engine::Object* del = h.engine().stage().findPath("SelectRhymes/Panel/btnDelete");
    // The button must exist and be hidden; a missing object would fail here too.
    EXPECT_TRUE(del && !del->activeInHierarchy()) << "the list from the menu has no delete button";
    const double rowTap = h.engine().clock().time();
    ASSERT_TRUE(h.tap("obj_1"));
    h.run(2);
    EXPECT_NEAR(timeOf("screen: GamePlay", rowTap) - rowTap, 0.8, 0.05);
    // The sound follows the screen by 0.4 s: 0.8 s after the tap for the game, 1.2 s for the first
    // clip.
    EXPECT_NEAR(timeOf("sound: twinkle_twinkle_little_star", rowTap) - rowTap, 1.2, 0.05);
}

}  // namespace

namespace {

// On a keyboard device the arrows walk the two columns of rows and the four fixed controls.
TEST(RhymeListKeys, TheRowsAndControlsAreWiredAsTwoColumns) {
    rhymestest::RhymesRun r;
    ASSERT_TRUE(r.launch("1,3,5", rhymestest::RunOptions::keyboardDevice()));
    ASSERT_TRUE(r.openList());
    r.h->run(1);
    // Gives null for a missing object, so the guard below stops the test before a link is read.
    auto sel = [&](const std::string& path) {
        engine::Object* o = r.find("UICanvas/SelectRhymes/Panel/" + path);
        return o ? o->getComponent<engine::Selectable>() : nullptr;
    };
    auto row = [&](int id) {
        return sel("ScrollView/AllRhymesScrollContent/obj_" + std::to_string(id));
    };
    engine::Selectable* all = sel("btn_AllRhymes");
    engine::Selectable* fav = sel("btn_FavoriteRhymes");
    engine::Selectable* close = sel("btnClose");
    engine::Selectable* del = sel("btnDelete");
    ASSERT_TRUE(row(1) && row(3) && row(2) && all && fav && close && del);
    // The rows fill the lines from left to right: 1 and 3, then 5 and 23, and so on. The top of
    // the left column leads up to the button for all rhymes, the top of the right column to the
    // one for favourites.
    EXPECT_EQ(row(1)->navigation.selectOnUp.get(), all);
    EXPECT_EQ(row(1)->navigation.selectOnLeft.get(), fav);
    EXPECT_EQ(row(3)->navigation.selectOnUp.get(), fav);
    EXPECT_EQ(row(1)->navigation.selectOnDown.get(), row(5));
    // Right from the end of a line goes on at the start of the next, so 3 leads to 5, just as down
    // from 1 does.
    EXPECT_EQ(row(3)->navigation.selectOnRight.get(), row(5));
    // 23 rows in two columns leave rhyme 2 alone in the twelfth line, so right has no neighbour
    // row and goes to the delete button, whose left link leads back.
    EXPECT_EQ(row(2)->navigation.selectOnRight.get(), del) << "the last row";
    EXPECT_EQ(close->navigation.selectOnRight.get(), row(1));
    EXPECT_EQ(all->navigation.selectOnDown.get(), row(1));
    EXPECT_EQ(del->navigation.selectOnLeft.get(), row(2));
}

}  // namespace

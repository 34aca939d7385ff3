// The toy phone's rhyme choice as a parent uses it: which rhymes the phone may play, the last
// one kept, downloads from the screen and their popups, and what is stored when it closes.
#include "music/rhymes/RhymesSetting.h"

#include <gtest/gtest.h>

#include "app/Script.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/screens/AdultAccess.h"
#include "tests/music/rhymes/RhymesRun.h"

namespace {

using rhymestest::RunOptions;

// Joins the test fixture with the app runner, so tests call its helpers directly. The harness
// pointer is empty until launch, so each test launches before it does anything else.
class PhoneChoice : public ::testing::Test, public rhymestest::RhymesRun {
  protected:
    // Spawns the screen directly instead of walking there through the menus, then gives it 0.6 s
    // to become the top one.
    void open() {
        AdultAccess::grant(StackManager::Instance()->SpawnUIScreen("RhymesSettings"));
        h->run(0.6);
        ASSERT_EQ(top(), "RhymesSettings");
    }
    // Closes with the screen's own back button, because the tests then read what the closing
    // screen has stored.
    void close() {
        ASSERT_TRUE(h->tap("RhymesSettings/Panel/Backbutton"));
        h->run(1);
    }
    std::string row(int id) {
        return "UICanvas/RhymesSettings/Panel/ScrollView/Content/Rhymes_" + std::to_string(id);
    }
    // Has no null check: ask only for ids that have a row on the screen.
    engine::Toggle* check(int id) {
        return find(row(id) + "/Background")->getComponent<engine::Toggle>();
    }
    // A failed ASSERT in a helper like this ends the helper but not the calling test, which goes
    // on to its own checks.
    void tapCheck(int id) {
        ASSERT_TRUE(h->tap("Rhymes_" + std::to_string(id) + "/Background"));
        h->run(0.6);
    }
};

TEST_F(PhoneChoice, ChecksFollowTheStoredListAndEditIt) {
    ASSERT_TRUE(launch("1,4,9", RunOptions::phoneList("1,4,9")));
    open();
    for (int id : {1, 4, 9}) EXPECT_TRUE(check(id)->isOn()) << id;
    // Rhyme 2 was not downloaded by an earlier run, so its row offers the download instead of a
    // check.
    EXPECT_TRUE(shown(row(2) + "/downloadBtn"));
    tapCheck(4);
    close();
    EXPECT_EQ(phoneRhymes(), "1,9");
    // Opening the screen again makes it read the stored 1,9. Switching 4 back on puts it at the
    // end, giving 1,9,4: the list keeps the order of choosing, not the order of ids.
    open();
    tapCheck(4);
    close();
    EXPECT_EQ(phoneRhymes(), "1,9,4");
}

TEST_F(PhoneChoice, TheLastRhymeStaysOnAndAnEmptyListIsRhymeOne) {
    // An empty text, a text without a single number and a plain 1 must all end as rhyme 1, so the
    // phone is never left with nothing to play.
    const std::pair<const char*, const char*> cases[] = {{"", "1"}, {",,x,", "1"}, {"1", "1"}};
    for (const auto& [stored, kept] : cases) {
        // Launching again replaces the harness, so each case starts from its own stored text.
        ASSERT_TRUE(launch("1", RunOptions::phoneList(stored)));
        open();
        EXPECT_TRUE(check(1)->isOn()) << "stored '" << stored << "'";
        tapCheck(1);
        EXPECT_TRUE(check(1)->isOn()) << "the last rhyme cannot be switched off";
        close();
        EXPECT_EQ(phoneRhymes(), kept) << "stored '" << stored << "'";
    }
}

TEST_F(PhoneChoice, ADownloadHereShowsItsProgressAndJoinsThePhone) {
    RunOptions slow = RunOptions::slowStore();
    // The slow store option leaves the phone list unset, so it is filled in by hand. The low
    // bandwidth keeps the download going long enough to look at its progress.
    slow.phoneRhymes = "1";
    ASSERT_TRUE(launch("1", slow));
    open();
    ASSERT_TRUE(h->tap("Rhymes_2/downloadBtn"));
    h->run(0.3);
    EXPECT_TRUE(shown(row(2) + "/downloadingStatue"));
    // Only the last character is checked, as the number before it depends on how far the download
    // has come.
    EXPECT_EQ(find(row(2) + "/downloadingStatue/Text_Percentage")
                  ->getComponent<engine::Text>()
                  ->text.back(),
              '%');
    // 0.3 s and 0.8 s add up to 1.1 s after the tap, just past the moment the popup is due.
    h->run(0.8);
    EXPECT_EQ(top(), "DownloadProcessOfRhymesPopupPortrait") << "1 s after the tap";
    // Waits at most 20 s of app time; the extra 0.6 s lets the completion popup take the place of
    // the progress popup.
    for (int i = 0; i < 200 && library()->DownloadRunning; ++i) h->run(0.1);
    h->run(0.6);
    EXPECT_EQ(top(), "DownloadCompletedOfRhymesPopup");
    EXPECT_TRUE(check(2)->isOn());
    EXPECT_TRUE(shown(row(2) + "/Background"));
    EXPECT_FALSE(shown(row(2) + "/downloadingStatue"));
    // Read while the screen is still open, so this value is not the work of closing. The same
    // check after closing shows that the screen's own save does not add rhyme 2 a second time.
    EXPECT_EQ(phoneRhymes(), "1,2") << "the library's own append";
    // The completion popup lies over the screen and has to go before the back button can be
    // tapped.
    ASSERT_TRUE(h->key("Escape"));
    h->run(0.8);
    close();
    EXPECT_EQ(phoneRhymes(), "1,2") << "the new rhyme at the end";
}

TEST_F(PhoneChoice, ASecondDownloadAsksToWaitAndALostConnectionEndsTheFirst) {
    ASSERT_TRUE(launch("1", RunOptions::slowStore()));
    open();
    ASSERT_TRUE(h->tap("Rhymes_2/downloadBtn"));
    h->run(0.5);
    ASSERT_TRUE(h->tap("Rhymes_3/downloadBtn"));
    h->run(0.6);
    ASSERT_EQ(top(), "DownloadProcessOfRhymesPopupPortrait");
    // The popup is the one used for progress too; here its usual message is hidden and the one
    // about another rhyme is shown.
    EXPECT_FALSE(shown("DownloadProcessOfRhymesPopupPortrait/Main_Content/txt_message"));
    EXPECT_TRUE(shown("DownloadProcessOfRhymesPopupPortrait/Main_Content/OtherRhymesDownloding"));
    ASSERT_TRUE(h->key("Escape"));
    h->run(0.8);
    ASSERT_EQ(top(), "RhymesSettings");
    // Takes the network away while rhyme 2 is still loading. Its row must return to the download
    // button with the check off, or the phone would list a rhyme it does not have.
    app::ScriptCommand offline;
    offline.kind = app::ScriptCommand::Kind::Network;
    offline.argument = "offline";
    ASSERT_TRUE(h->app().execute(offline));
    h->run(0.5);
    EXPECT_EQ(top(), "NoInternetConnectionErrorPopupPortrait");
    EXPECT_TRUE(shown(row(2) + "/downloadBtn"));
    EXPECT_FALSE(check(2)->isOn());
}

TEST_F(PhoneChoice, AStartUpReloadOnlyChangesTheMarks) {
    ASSERT_TRUE(launch("1,4,9", RunOptions::phoneList("1,4,9")));
    open();
    RhymesSetting* screen = find("UICanvas/RhymesSettings")->getComponent<RhymesSetting>();
    // Marks the completions below as not asked for by a parent, which is what keeps the popups
    // away and the checks unchanged.
    library()->CompletedForParent = false;
    // Reloads nobody asked for end while the screen is shown: 9 failed, 4 loaded after its
    // check was switched off.
    screen->OnRhymesBundleDownloadCompletedEvent(9, false);
    h->run(0.5);
    EXPECT_TRUE(shown(row(9) + "/downloadBtn"));
    EXPECT_TRUE(check(9)->isOn()) << "the parent's choice stays";
    EXPECT_EQ(top(), "RhymesSettings") << "no popup for a reload nobody asked for";
    tapCheck(4);
    screen->OnRhymesBundleDownloadCompletedEvent(4, true);
    EXPECT_FALSE(check(4)->isOn()) << "only a parent's new download switches a rhyme on";
    // Neither 0 nor 99 has a row here; such completions must pass without touching the list.
    screen->OnRhymesBundleDownloadCompletedEvent(0, true);
    screen->OnRhymesBundleDownloadCompletedEvent(99, false);
    close();
    // 9 stays although its reload failed, and 4 stays off although its reload succeeded.
    EXPECT_EQ(phoneRhymes(), "1,9");
}

}  // namespace

namespace {

// On a keyboard device the rows form one column between the delete and the back buttons.
TEST(PhoneChoiceKeys, TheRowsFormOneColumnBetweenTheButtons) {
    rhymestest::RhymesRun r;
    ASSERT_TRUE(r.launch("1,4", rhymestest::RunOptions::keyboardDevice()));
    AdultAccess::grant(StackManager::Instance()->SpawnUIScreen("RhymesSettings"));
    r.h->run(0.6);
    // Gives null for a missing object, so the guard below can stop the test before a link is read
    // through it.
    auto sel = [&](const std::string& path) {
        engine::Object* o = r.find("UICanvas/RhymesSettings/Panel/" + path);
        return o ? o->getComponent<engine::Selectable>() : nullptr;
    };
    // The control to ask for depends on the rhyme: 1 and 4 are downloaded and have a check, while
    // the others here have a download button.
    auto row = [&](int id, const char* control) {
        return sel("ScrollView/Content/Rhymes_" + std::to_string(id) + "/" + control);
    };
    engine::Selectable* back = sel("Backbutton");
    engine::Selectable* del = sel("DeleteButton");
    ASSERT_TRUE(back && del && row(1, "Background") && row(2, "downloadBtn"));
    EXPECT_EQ(row(1, "Background")->navigation.selectOnUp.get(), del);
    // The column mixes both kinds of control: the check of rhyme 1 leads down to the download
    // button of rhyme 2.
    EXPECT_EQ(row(1, "Background")->navigation.selectOnDown.get(), row(2, "downloadBtn"));
    EXPECT_EQ(row(4, "Background")->navigation.selectOnUp.get(), row(3, "downloadBtn"));
    // Rhyme 23 is the last row, so down leaves the column for the back button, and left from there
    // returns to the same row.
    EXPECT_EQ(row(23, "downloadBtn")->navigation.selectOnDown.get(), back);
    EXPECT_EQ(back->navigation.selectOnLeft.get(), row(23, "downloadBtn"));
    EXPECT_EQ(back->navigation.selectOnRight.get(), del);
    EXPECT_EQ(del->navigation.selectOnLeft.get(), back);
}

}  // namespace

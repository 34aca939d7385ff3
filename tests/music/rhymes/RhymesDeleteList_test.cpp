// The rhyme delete lists and their question, as a parent uses them from the rhyme list and from
// the toy phone's rhyme choice: which rows they show, what a deletion leaves in the phone's
// list of rhymes, and where their close buttons and the back key lead.
#include "music/rhymes/RhymesDeleteList.h"

#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "foundation/screens/AdultAccess.h"
#include "music/rhymes/DeleteRhymes.h"
#include "tests/music/rhymes/RhymesRun.h"

namespace {

using Names = std::vector<std::string>;
using rhymestest::RunOptions;

class DeleteLists : public ::testing::Test, public rhymestest::RhymesRun {
  protected:
    // A grown-up's way in: the rhyme choice, as the toy phone's hold opens it.
    void openPhoneChoice() {
        AdultAccess::grant(StackManager::Instance()->SpawnUIScreen("RhymesSettings"));
        h->run(0.6);
    }
    void openPortraitList() {
        openPhoneChoice();
        ASSERT_TRUE(h->tap("RhymesSettings/Panel/DeleteButton"));
        h->run(1);
        ASSERT_EQ(top(), "RhymesDeletePopup");
    }
    void answer(const char* button, const std::string& row) {
        ASSERT_TRUE(h->tap(row + "/DeleteBtn"));
        h->run(1);
        ASSERT_EQ(top(), "DeleteRhymesFromGamePortrait");
        ASSERT_TRUE(h->tap(std::string("DeleteRhymesFromGamePortrait/Panel/") + button));
        h->run(1);
    }
    const char* content = "UICanvas/RhymesDeletePopup/Panel/ScrollView/Content";
};

TEST_F(DeleteLists, TheListsShowTheDownloadedRhymesButTheBuiltInOne) {
    ASSERT_TRUE(launch("1,4,9"));
    AdultAccess::grant(StackManager::Instance()->SpawnUIScreen("DeleteRhymes"));
    h->run(0.6);
    EXPECT_EQ(shownChildren("UICanvas/DeleteRhymes/Panel/ScrollView/Content"),
              (Names{"Rhymes_4", "Rhymes_9"}));
    EXPECT_FALSE(find("UICanvas/DeleteRhymes/Panel/ScrollView")
                     ->getComponent<engine::ScrollRect>()
                     ->vertical)
        << "four rows or fewer do not scroll";
    EXPECT_FALSE(shown("DeleteRhymes/Panel/NoRhymesText"));
    ASSERT_TRUE(h->key("Escape"));
    h->run(0.6);
    EXPECT_EQ(top(), "SelectRhymes") << "the rhyme list comes back 0.2 s later";

    ASSERT_TRUE(launch("1"));
    openPortraitList();
    EXPECT_TRUE(shownChildren(content).empty());
    EXPECT_TRUE(shown("RhymesDeletePopup/Panel/NoRhymesText"));
}

TEST_F(DeleteLists, YesTakesTheRhymeOffThePhoneAndNoKeepsIt) {
    ASSERT_TRUE(launch("1,4,9", RunOptions::phoneList("1,4,9")));
    openPortraitList();
    answer("Btn_No", "Rhymes_4");
    EXPECT_EQ(phoneRhymes(), "1,4,9");
    EXPECT_TRUE(library()->isDownloadedRhyme(4));

    answer("Btn_Yes", "Rhymes_4");
    EXPECT_EQ(top(), "RhymesDeletePopup");
    EXPECT_EQ(phoneRhymes(), "1,9");
    EXPECT_FALSE(library()->isDownloadedRhyme(4));
    EXPECT_EQ(shownChildren(content), (Names{"Rhymes_9"}));
    EXPECT_EQ(prefs().getString(RhymesAssetBundleManager::kDownloadedIdsKey, ""), "1,9");

    // The close button leads back to the rhyme choice, which no longer lists rhyme 4.
    ASSERT_TRUE(h->tap("RhymesDeletePopup/Panel/Backbutton"));
    h->run(1);
    ASSERT_EQ(top(), "RhymesSettings");
    EXPECT_TRUE(AdultAccess::covers(find("UICanvas/RhymesSettings")));
    EXPECT_TRUE(shown("RhymesSettings/Panel/ScrollView/Content/Rhymes_4/downloadBtn"));
}

TEST_F(DeleteLists, TheLastRowGoneShowsTheMessageAndAnEmptyListReadsAsRhymeOne) {
    ASSERT_TRUE(launch("1,4", RunOptions::phoneList("4")));
    openPortraitList();
    ASSERT_TRUE(h->tap("Rhymes_4/DeleteBtn"));
    h->run(1);
    ASSERT_TRUE(h->tap("DeleteRhymesFromGamePortrait/Panel/Btn_Yes"));
    h->run(0.25);
    EXPECT_TRUE(shown("RhymesDeletePopup/Panel/NoRhymesText")) << "while the popup still closes";
    h->run(0.5);
    EXPECT_EQ(phoneRhymes(), "");
    EXPECT_EQ(library()->lstRandomPlayRhymes, (std::vector<std::string>{"1"}));
}

TEST_F(DeleteLists, ADownloadCompletedDuringTheQuestionKeepsItsPlaceOnThePhone) {
    ASSERT_TRUE(launch("1,4", RunOptions::phoneList("1,4")));
    openPortraitList();
    ASSERT_TRUE(h->tap("Rhymes_4/DeleteBtn"));
    h->run(1);
    // The library appends a parent's download while the question is up.
    ASSERT_TRUE(prefs().setString(RhymesAssetBundleManager::kPlayableIdsKey, "1,4,7"));
    ASSERT_TRUE(h->tap("DeleteRhymesFromGamePortrait/Panel/Btn_Yes"));
    h->run(1);
    EXPECT_EQ(phoneRhymes(), "1,7");
}

TEST_F(DeleteLists, TheBackKeyClosesThePortraitListWithoutReopeningTheChoice) {
    ASSERT_TRUE(launch("1,4"));
    openPortraitList();
    ASSERT_TRUE(h->key("Escape"));
    h->run(1);
    EXPECT_NE(top(), "RhymesSettings");
    EXPECT_EQ(find("UICanvas/RhymesSettings"), nullptr);
}

}  // namespace

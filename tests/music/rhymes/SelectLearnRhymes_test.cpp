// The learn-rhymes picker from the main menu and over a running mode.
#include "music/rhymes/SelectLearnRhymes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/keyboard/SelectScrollObject.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/StackManager.h"
#include "music/rhymes/Gameplay_LearnRhymes.h"
#include "music/rhymes/RhymesCSVController.h"
#include "shell/GameUIController.h"
#include "tests/support/AppHarness.h"

namespace {

class LearnRhymesPicker : public ::testing::Test {
  protected:
    testsupport::AppHarness h;

    // The 16 s take the app past its start to the main menu. The child's value is written before
    // the mode's button is tapped, and each test then begins with the picker open.
    void SetUp() override {
        ASSERT_TRUE(h.boot());
        h.run(16);
        (void)MultiUserController::Instance()->SetCurrentChildValue("isPlayRhymesModeOnceOpen", "1",
                                                                    true);
        ASSERT_TRUE(h.tap("MainScreen/GameplayModes/PlayRhymesMode"));
        h.run(0.6);
    }
    engine::Object* find(const std::string& path) { return h.engine().stage().findPath(path); }
    std::string top() { return StackManager::Instance()->GetPeekScreenName(); }
    Gameplay_LearnRhymes* mode() { return Gameplay_LearnRhymes::Instance->get(); }
    // Gives null when the object is missing, which lets a test assert on the control before it
    // reads the links.
    engine::Selectable* control(const std::string& path) {
        engine::Object* o = find(path);
        return o ? o->getComponent<engine::Button>() : nullptr;
    }
    // Starts the mode on a rhyme from the menu's picker.
    void start(int rhyme) {
        ASSERT_TRUE(h.tap("obj-" + std::to_string(rhyme)));
        // The mode appears only some time after the picker has closed; 3.5 s cover both steps.
        h.run(3.5);
        ASSERT_TRUE(mode());
    }
};

TEST_F(LearnRhymesPicker, ListsTheCatalogueWithIconsAndTitles) {
    // The first row, the last row and one between them stand for the whole list.
    for (int id : {1, 19, 25}) {
        SCOPED_TRACE(id);
        engine::Object* row =
            find("SelectLearnRhymes/Panel/ScrollView/Content/obj-" + std::to_string(id));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->find("txt_name")->getComponent<engine::Text>()->text,
                  RhymesCSVController::Instance()->getRhymesNameById(id));
        auto* icon = row->find("Image_noteIcon")->getComponent<engine::Image>();
        EXPECT_EQ(icon->spritePath, "Sprites/Gameplay/selectRhymes/" +
                                        RhymesCSVController::Instance()->getRhymesFileName(id));
        // The path is put together from the file name, so comparing text alone would also pass for
        // an icon that is not there.
        EXPECT_TRUE(h.engine().service<engine::Resources>()->exists(icon->spritePath))
            << "no such icon";
    }
}

TEST_F(LearnRhymesPicker, FromTheMenuARowStartsTheModeAfterTheBook) {
    // Down the list to its last lines, as a finger would scroll.
    find("SelectLearnRhymes/Panel/ScrollView")
        ->getComponent<engine::ScrollRect>()
        ->setVerticalNormalizedPosition(0);
    // Lets the new scroll position take effect, so that row 24 is in view when it is tapped.
    h.run(0.1);
    ASSERT_TRUE(h.tap("obj-24"));
    // Background and mode name are set by the tap itself, before any time passes and while the
    // picker is still on top.
    EXPECT_EQ(GameUIController::Instance()->GamePlayBG, 3);
    EXPECT_EQ(GameUIController::Instance()->gameModeName, "LearnRhymes");
    // The two steps bracket the change of screen: the picker is still on top 0.7 s after the tap
    // and the game is there at 0.9 s.
    h.run(0.7);
    EXPECT_EQ(top(), "SelectLearnRhymes");
    h.run(0.2);
    EXPECT_EQ(top(), "GamePlay");
    EXPECT_EQ(find("SelectLearnRhymes"), nullptr) << "the picker stays under the mode";
    h.run(2.5);
    ASSERT_TRUE(mode());
    // The mode must start on the id of the tapped row.
    EXPECT_EQ(mode()->getPlayedRhymesIndex, 24);
    EXPECT_EQ(find("LearnRhymes/RhymeTitle")->getComponent<engine::Text>()->text, "Skip to My Lou");
}

TEST_F(LearnRhymesPicker, OverTheModeARowRebuildsWithAutoplayOff) {
    start(2);
    ASSERT_TRUE(h.tap("btn_AutoPlay"));
    // Autoplay needs a moment to come on; asserting it here makes sure the next tap has something
    // to switch off.
    h.run(2.1);
    ASSERT_TRUE(mode()->isAutoPlay);
    ASSERT_TRUE(h.tap("btn_Rhymes"));
    // Both flags must fall with the tap that opens the picker, the mode's own and the one kept by
    // the controller. If the controller's flag stayed on, the two would disagree when the next
    // rhyme is built.
    EXPECT_FALSE(mode()->isAutoPlay);
    EXPECT_FALSE(RhymesCSVController::Instance()->isAutoPlayLearnRhymes);
    h.run(0.6);
    EXPECT_EQ(top(), "SelectLearnRhymes");
    ASSERT_TRUE(h.tap("obj-7"));
    // No time passes between the tap and this check: over a running mode the picker leaves at
    // once, unlike the delayed start from the menu.
    EXPECT_EQ(top(), "GamePlay");
    h.run(1.5);
    EXPECT_EQ(mode()->getPlayedRhymesIndex, 7);
    EXPECT_EQ(mode()->totalRhymesWordPlayed, 0);
    EXPECT_FALSE(mode()->isAutoPlay);
}

TEST_F(LearnRhymesPicker, CloseStartsTheRhymeAgainButTheBackKeyDoesNot) {
    start(2);
    // Key 4 is the right first key of rhyme 2, so one tap counts one word. That count tells below
    // whether the rhyme was started again.
    ASSERT_TRUE(h.tap("LearnKey_4"));
    h.run(0.6);
    ASSERT_EQ(mode()->totalRhymesWordPlayed, 1);
    ASSERT_TRUE(h.tap("btn_Rhymes"));
    h.run(0.6);
    // Leaving by the back key keeps the count at 1, so the child goes on at the same word.
    ASSERT_TRUE(h.key("Escape"));
    h.run(1.5);
    EXPECT_EQ(top(), "GamePlay");
    EXPECT_EQ(mode()->totalRhymesWordPlayed, 1) << "the back key rebuilt the strip";
    ASSERT_TRUE(h.tap("btn_Rhymes"));
    h.run(0.6);
    ASSERT_TRUE(h.tap("btnClose"));
    h.run(0.5);
    EXPECT_EQ(top(), "GamePlay");
    h.run(1.5);
    EXPECT_EQ(mode()->getPlayedRhymesIndex, 2);
    EXPECT_EQ(mode()->totalRhymesWordPlayed, 0);
    // Back at the start, the rhyme waits for key 4 again, the key tapped at the top of this test.
    EXPECT_EQ(RhymesCSVController::Instance()->currnetActiveKeyboardIndex, 4);
}

TEST_F(LearnRhymesPicker, KeyboardNeighboursRunInTwoColumns) {
    engine::Selectable* close = control("SelectLearnRhymes/Panel/btnClose");
    engine::Selectable* first = control("obj-1");
    engine::Selectable* last = control("obj-25");
    ASSERT_TRUE(close && first && last);
    // The close button and the list form a ring: down enters at the first row, left jumps to the
    // last, and right from the last returns to the close button.
    EXPECT_EQ(close->navigation.selectOnDown.get(), first);
    EXPECT_EQ(close->navigation.selectOnLeft.get(), last);
    EXPECT_EQ(first->navigation.selectOnUp.get(), close);
    // Odd ids fill the left column and even ids the right, so up from 3 is 1. Below 24 there would
    // be 26, which does not exist, so down goes to 25 instead.
    EXPECT_EQ(control("obj-3")->navigation.selectOnUp.get(), first);
    EXPECT_EQ(control("obj-24")->navigation.selectOnDown.get(), last);
    // Rhyme 25 stands alone in its line: down stays, right goes to the close button.
    EXPECT_TRUE(last->navigation.selectOnDown.get() == last ||
                last->navigation.selectOnDown.get() == nullptr);
    EXPECT_EQ(last->navigation.selectOnRight.get(), close);
    // Lines count from 0 here: rhyme 25 is in line 12 of 12, the bottom of the list.
    auto* scroll = find("obj-25")->getComponent<SelectScrollObject>();
    ASSERT_TRUE(scroll);
    // Two rows share a line, so the line is (id - 1) / 2 rounded down: 12 for rhyme 25 and 0 for
    // rhyme 2. The total equals the index of the bottom line, so the two values match there.
    EXPECT_EQ(scroll->Row_ID, 12);
    EXPECT_EQ(scroll->TotalNoOFRow, 12);
    EXPECT_EQ(find("obj-2")->getComponent<SelectScrollObject>()->Row_ID, 0);
}

}  // namespace

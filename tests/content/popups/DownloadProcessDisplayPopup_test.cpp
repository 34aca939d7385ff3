/*
 * Checks the two popups that show picture download progress, and the buttons of the first one. The
 * percentage is written to the photo manager by the test and read back from the popup's text, so
 * no download runs. The button tests then compare the screen stack, the click sound and the input
 * gate one frame after the press.
 */
#include "content/popups/DownloadProcessDisplayPopup.h"

#include <gtest/gtest.h>

#include "content/popups/DownloadingRunningDisplay.h"
#include "engine/ui/Text.h"
#include "foundation/input/InputController.h"
#include "shell/GameUIController.h"
#include "tests/content/popups/PopupRun.h"

using popuptest::kFrame;
using popuptest::PopupRun;

namespace {

// A missing object is recorded as a failure but not followed, so the function returns an empty
// text and the test can go on.
std::string percentageOf(PopupRun& m, const std::string& popup) {
    engine::Object* o = m.find("UICanvas/" + popup + "/Main_Content/txt_percentage");
    EXPECT_NE(o, nullptr);
    auto* text = o ? o->getComponent<engine::Text>() : nullptr;
    return text ? text->text : "";
}

// Both picture progress popups show the photo manager's progress, refreshed every 0.25 s.
TEST(DownloadProcessDisplayPopup, ShowsThePictureProgressRefreshedEveryQuarterSecond) {
    for (const char* popup : {"DownloadProcessDisplayPopup", "DownloadingRunning"}) {
        SCOPED_TRACE(popup);
        PopupRun m;
        m.boot();
        m.photos()->downloadingProgress = 37;
        m.open(popup);
        EXPECT_EQ(percentageOf(m, popup), "37%");
        m.photos()->downloadingProgress = 38;
        // Stops two frames short of the refresh, and the next step runs three frames, ending one
        // frame past 0.25 s. The margin on both sides keeps frame rounding from deciding the
        // result.
        m.run(0.25 - 2 * kFrame);
        EXPECT_EQ(percentageOf(m, popup), "37%");
        m.run(3 * kFrame);
        EXPECT_EQ(percentageOf(m, popup), "38%");
        m.photos()->downloadingProgress = 100;
        m.run(0.25);
        EXPECT_EQ(percentageOf(m, popup), "100%");
        EXPECT_EQ(m.photos()->downloadingProgress, 100);  // only read
    }
}

// Play-meanwhile over the image download screen on the settings panel: the popup, the panel
// and the download screen close and picture mode's category picker opens.
TEST(DownloadProcessDisplayPopup, PlayMeanwhileLeadsToThePicturePicker) {
    PopupRun m;
    m.boot();
    m.open(PopupRun::kSettingPanel);
    m.open(PopupRun::kDownloadScreen);
    auto* popup = m.openPopup<DownloadProcessDisplayPopup>("DownloadProcessDisplayPopup");
    ASSERT_NE(popup, nullptr);
    m.clearSounds();
    popup->onPlayOtherMode();
    m.frame();
    EXPECT_EQ(m.top(), "Select Category");
    EXPECT_EQ(m.depth(), 2);  // the menu and the picker
    EXPECT_EQ(m.ui()->gameModeName, "PictureMode");
    EXPECT_EQ(GameUIController::_selectCategoryOpenFrom.get(),
              GameUIController::SELECTCATEGORY_OPENFROM::None);
    EXPECT_EQ(m.starts("ButtonClick"), 1);
    // The press closes the input gate, so a second tap in the same moment is ignored.
    EXPECT_FALSE(InputController::canInput());
}

TEST(DownloadProcessDisplayPopup, CloseTakesOnlyThePopupAndWaitsForTheGate) {
    for (bool gateOpen : {true, false}) {
        SCOPED_TRACE(gateOpen ? "gate open" : "gate closed");
        PopupRun m;
        m.boot();
        m.open(PopupRun::kDownloadScreen);
        auto* popup = m.openPopup<DownloadProcessDisplayPopup>("DownloadProcessDisplayPopup");
        ASSERT_NE(popup, nullptr);
        // Five seconds far outlast the single frame run below, so the gate is still closed when
        // the stack is read.
        if (!gateOpen) InputController::Instance()->DisableInputForDelay(5);
        popup->OnClose();
        m.frame();
        EXPECT_EQ(m.top(), gateOpen ? PopupRun::kDownloadScreen : "DownloadProcessDisplayPopup");
    }
}

}  // namespace

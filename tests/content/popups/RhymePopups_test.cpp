#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/input/InputController.h"
#include "tests/content/popups/PopupRun.h"

using popuptest::kFrame;
using popuptest::PopupRun;

namespace {

constexpr const char* kProgress = "DownloadProcessOfRhymesPopupPortrait";
constexpr const char* kCompleted = "DownloadCompletedOfRhymesPopup";

std::string percentageOf(PopupRun& m) {
    engine::Object* o =
        m.find(std::string("UICanvas/") + kProgress + "/Main_Content/txt_percentage");
    auto* text = o ? o->getComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
}

// Presses a control of a popup as a keyboard submit does: through the handler its template
// binds.
void press(engine::Object* control) {
    ASSERT_NE(control, nullptr);
    auto* button = control->getComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->submit();
}

// The rhyme progress popup reads the rhymes library's progress through its link, every
// 0.25 s; without a library it shows 0%.
TEST(DownloadProcessOfRhymesPopup, ShowsTheRhymesLibrarysProgressEveryQuarterSecond) {
    PopupRun m;
    m.boot();
    float progress = 37;
    DownloadPopupLinks::rhymesDownloadingProgress = [&progress] { return progress; };
    m.photos()->downloadingProgress = 80;  // a picture download is no business of this popup
    m.open(kProgress);
    EXPECT_EQ(percentageOf(m), "37%");
    progress = 100;
    m.run(0.25 - 2 * kFrame);
    EXPECT_EQ(percentageOf(m), "37%");
    m.run(3 * kFrame);
    EXPECT_EQ(percentageOf(m), "100%");
    DownloadPopupLinks::rhymesDownloadingProgress = nullptr;
    m.run(0.25);
    EXPECT_EQ(percentageOf(m), "0%");
}

// Every close control of the rhyme popups and of the translation-report notice: the gate
// closes, the control bounces with a click, and the popup goes after its delay (also while
// the gate it closed itself is still closed).
TEST(RhymeAndConnectionPopups, CloseControlsBounceAndCloseAfterTheirDelay) {
    struct Case {
        const char* popup;
        const char* control;
        double delay;
    };
    for (const Case& c :
         {Case{kProgress, "btn_Ok", 0.4}, Case{kCompleted, "btn_Ok", 0.4},
          Case{kCompleted, "btn_Close", 0.4}, Case{"ConnectionError", "btn_Ok", 0.5}}) {
        SCOPED_TRACE(std::string(c.popup) + " " + c.control);
        PopupRun m;
        m.boot();
        m.open("Select Category");
        m.open(c.popup);
        engine::Object* control =
            m.find(std::string("UICanvas/") + c.popup + "/Main_Content/" + c.control);
        ASSERT_NE(control, nullptr);
        m.clearSounds();
        press(control);
        EXPECT_EQ(m.starts("ButtonClick"), 1);
        EXPECT_FALSE(InputController::canInput());
        m.run(3 * kFrame);
        EXPECT_NE(control->transform().localScale.x, 1.0f) << "the bounce runs";
        m.run(c.delay - 5 * kFrame);
        EXPECT_EQ(m.top(), c.popup);
        m.run(3 * kFrame);
        EXPECT_EQ(m.top(), "Select Category");
        m.run(1);
        EXPECT_EQ(m.top(), "Select Category") << "one back step only";
    }
}

// A popup that something else closes before its delayed close comes due takes that step with
// it: the screen below stays.
TEST(RhymeAndConnectionPopups, APopupClosedBeforeItsDelayedStepTakesTheStepWithIt) {
    for (const char* popup : {kProgress, kCompleted, "ConnectionError"}) {
        SCOPED_TRACE(popup);
        PopupRun m;
        m.boot();
        m.open("Select Category");
        m.open(popup);
        engine::Object* control = m.find(std::string("UICanvas/") + popup + "/Main_Content/btn_Ok");
        press(control);
        StackManager::Instance()->OnBackButtonPressed(true);
        EXPECT_EQ(m.top(), "Select Category");
        m.run(1);
        EXPECT_EQ(m.top(), "Select Category");
    }
}

TEST(RhymeAndConnectionPopups, DoNothingWhileTheGateIsClosed) {
    for (const char* popup : {kProgress, kCompleted, "ConnectionError"}) {
        SCOPED_TRACE(popup);
        PopupRun m;
        m.boot();
        m.open(popup);
        InputController::Instance()->DisableInputForDelay(5);
        m.clearSounds();
        press(m.find(std::string("UICanvas/") + popup + "/Main_Content/btn_Ok"));
        m.run(1);
        EXPECT_EQ(m.top(), popup);
        EXPECT_EQ(m.starts("ButtonClick"), 0);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Selectable.h"
#include "foundation/keyboard/KeyboardFocus.h"
#include "foundation/screens/StackManager.h"
#include "tests/parents/PanelRun.h"

namespace {

// The two-button download popups over the settings panel on a keyboard device: the first
// button takes the focus 0.6 s after the popup starts, the arrows move between the two buttons
// and stay inside the popup, and Return presses the focused one.
TEST(DownloadPopupKeys, TheFirstButtonTakesTheFocusAndTheArrowsStayInThePopup) {
    struct Case {
        const char* popup;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"DownloadCompletedPopup", "btn_PlayNow", "btn_MoreDownload"},
        {"DownloadFromSettingScreenPopup", "btn_Download", "btn_Back"},
        {"DownloadCompletedOfRhymesPopup", "btn_Ok", "btn_Close"},
        {"DownloadProcessDisplayPopup", "btn_PlayNow", "btn_Close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        paneltest::PanelRun m;
        m.bootKeyboard();
        m.open();
        m.run(1);
        ASSERT_NE(StackManager::Instance()->SpawnUIScreen(c.popup), nullptr);
        m.run(0.5);
        EXPECT_EQ(keyboardfocus::selectedObject(m.e), nullptr) << "not before 0.6 s";
        m.run(0.2);
        engine::Object* focused = keyboardfocus::selectedObject(m.e);
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->name(), c.first);
        m.key(engine::KeyCode::RightArrow);
        focused = keyboardfocus::selectedObject(m.e);
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->name(), c.second);
        m.key(engine::KeyCode::RightArrow);
        m.key(engine::KeyCode::DownArrow);
        m.key(engine::KeyCode::UpArrow);
        focused = keyboardfocus::selectedObject(m.e);
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->name(), c.second) << "nothing behind the popup is reached";
        m.key(engine::KeyCode::LeftArrow);
        m.key(engine::KeyCode::Return);
        m.run(1);
        EXPECT_NE(m.top(), c.popup) << "Return pressed " << c.first;
    }
}

}  // namespace

/*
 * Raises the screen stack's status event for a series of top screens on one button and checks that
 * its own image and its child's image change colour together.
 */
#include "foundation/device/HighlightColorChange.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "foundation/screens/StackManager.h"

namespace {

TEST(HighlightColorChange, TakesTheSettingColourWhileAParentsScreenIsOnTop) {
    const engine::Color normal{1, 1, 1, 1}, setting{1, 0.5f, 0, 1};
    engine::Engine e;
    engine::Object* button = e.stage().createObject("Btn_Settings");
    auto* image = button->addComponent<engine::Image>();
    auto* glow = e.stage().createObject("glow", button)->addComponent<engine::Image>();
    auto* highlight = button->addComponent<HighlightColorChange>();
    highlight->defaultColor = normal;
    highlight->SettingColor = setting;
    e.step(1.0 / 60);

    struct Step {
        const char* top;
        engine::Color expected;
    };
    // The expected colours alternate, so a step that is ignored leaves the previous colour behind
    // and fails. That is how the name with the clone suffix is shown to be a mismatch: it must
    // turn the setting colour back to normal.
    const Step steps[] = {
        {"Setting_Panel", setting},       {"MainScreen", normal}, {"Customize Category", setting},
        {"Setting_Panel(Clone)", normal},  // only the exact names count
        {"ParentSectionPopUp", setting},  {"GamePlay", normal},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.top);
        StackManager::OnScreenStatusUpdatedEvent->raise(true, s.top);
        EXPECT_EQ(image->color, s.expected);
        EXPECT_EQ(glow->color, s.expected);
    }
}

}  // namespace

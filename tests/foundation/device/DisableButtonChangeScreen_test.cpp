/*
 * Raises the screen stack's status event with various top screens and checks whether an object
 * carrying the component stays active.
 */
#include "foundation/device/DisableButtonChangeScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "foundation/screens/StackManager.h"

namespace {

TEST(DisableButtonChangeScreen, HidesItselfWhenAnotherScreenComesOnTop) {
    struct Case {
        const char* top;
        bool staysShown;
    };
    const Case cases[] = {
        {"MainScreen", true},     {"ParentSectionPopUp", true}, {"MainScreen(Clone)", true},
        {"Setting_Panel", false}, {"GamePlay", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        // A new engine per case gives each name a hint that is still shown. No frame is run before
        // the event, so the component must be listening once added.
        engine::Engine e;
        engine::Object* hint = e.stage().createObject("SettingsHint");
        hint->addComponent<DisableButtonChangeScreen>();
        StackManager::OnScreenStatusUpdatedEvent->raise(true, c.top);
        EXPECT_EQ(hint->activeSelf(), c.staysShown);
    }
}

}  // namespace

/*
 * Looks up key codes by SDL's own key names, so the table needs neither a window nor key events.
 */
#ifdef KIDSAPP_HAVE_SDL

#include "engine/backend/sdl/SdlKeyMap.h"

#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"

using namespace engine;

namespace {

TEST(SdlKeyMapTest, SdlKeysTakeThePlatformsCodes) {
    struct Case {
        const char* sdlName;
        int code;
    };
    // Two names may share one code, as both ways to Escape do, so a code does not lead back to a
    // single key. Keys without a code and names SDL does not know both give 0.
    const Case cases[] = {
        {"Escape", int(KeyCode::Escape)},
        {"AC Back", int(KeyCode::Escape)},  // the back key
        {"Return", int(KeyCode::Return)},
        {"Backspace", int(KeyCode::Backspace)},
        {"Space", int(KeyCode::Space)},
        {"A", int(KeyCode::A)},
        {"3", int(KeyCode::Alpha3)},
        {"Keypad 5", int(KeyCode::Keypad5)},
        {"Keypad Enter", int(KeyCode::KeypadEnter)},
        {"Up", int(KeyCode::UpArrow)},
        {"Left", int(KeyCode::LeftArrow)},
        {"Left Shift", int(KeyCode::LeftShift)},
        {"F1", 282},
        {"Home", 278},
        {"Left Ctrl", 306},
        {"Volume Up", 0},  // no code: the app never sees it
        {"NoSuchKey", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(keyCodeFromSdlName(c.sdlName), c.code) << c.sdlName;
}

}  // namespace

#endif

/*
 * Turns SDL key codes into engine codes: those below 128 pass almost straight through, the rest
 * are searched for in a fixed table. Lookup by name asks SDL for the key code first and then takes
 * the same path, so a key gives the same number either way. Zero stands for no key in both
 * functions, so callers can test the result as a condition.
 */
#include "engine/backend/sdl/SdlKeyMap.h"

#include <SDL.h>

#include <string>

#include "engine/input/KeyCode.h"

namespace engine {

namespace {

struct KeyPair {
    SDL_Keycode sdl;
    int code;
};

// Keys outside printable ASCII, with the platform's numbers.
constexpr KeyPair kSpecialKeys[] = {
    {SDLK_AC_BACK, int(KeyCode::Escape)},
    {SDLK_KP_0, int(KeyCode::Keypad0)},
    {SDLK_KP_1, int(KeyCode::Keypad1)},
    {SDLK_KP_2, int(KeyCode::Keypad2)},
    {SDLK_KP_3, int(KeyCode::Keypad3)},
    {SDLK_KP_4, int(KeyCode::Keypad4)},
    {SDLK_KP_5, int(KeyCode::Keypad5)},
    {SDLK_KP_6, int(KeyCode::Keypad6)},
    {SDLK_KP_7, int(KeyCode::Keypad7)},
    {SDLK_KP_8, int(KeyCode::Keypad8)},
    {SDLK_KP_9, int(KeyCode::Keypad9)},
    {SDLK_KP_PERIOD, 266},
    {SDLK_KP_DIVIDE, 267},
    {SDLK_KP_MULTIPLY, 268},
    {SDLK_KP_MINUS, 269},
    {SDLK_KP_PLUS, 270},
    {SDLK_KP_ENTER, int(KeyCode::KeypadEnter)},
    {SDLK_KP_EQUALS, 272},
    {SDLK_UP, int(KeyCode::UpArrow)},
    {SDLK_DOWN, int(KeyCode::DownArrow)},
    {SDLK_RIGHT, int(KeyCode::RightArrow)},
    {SDLK_LEFT, int(KeyCode::LeftArrow)},
    {SDLK_INSERT, 277},
    {SDLK_HOME, 278},
    {SDLK_END, 279},
    {SDLK_PAGEUP, 280},
    {SDLK_PAGEDOWN, 281},
    {SDLK_F1, 282},
    {SDLK_F2, 283},
    {SDLK_F3, 284},
    {SDLK_F4, 285},
    {SDLK_F5, 286},
    {SDLK_F6, 287},
    {SDLK_F7, 288},
    {SDLK_F8, 289},
    {SDLK_F9, 290},
    {SDLK_F10, 291},
    {SDLK_F11, 292},
    {SDLK_F12, 293},
    {SDLK_NUMLOCKCLEAR, 300},
    {SDLK_CAPSLOCK, 301},
    {SDLK_SCROLLLOCK, 302},
    {SDLK_RSHIFT, int(KeyCode::RightShift)},
    {SDLK_LSHIFT, int(KeyCode::LeftShift)},
    {SDLK_RCTRL, 305},
    {SDLK_LCTRL, 306},
    {SDLK_RALT, 307},
    {SDLK_LALT, 308},
};

}  // namespace

int keyCodeFromSdl(int sdlKey) {
    // Backspace, Tab, Return, Escape, Space, Delete, digits, letters and punctuation keep their
    // ASCII numbers on both sides.
    if (sdlKey > 0 && sdlKey < 128) {
        // Both cases of a letter give one key: 'A' (65) becomes 'a' (97).
        if (sdlKey >= 'A' && sdlKey <= 'Z') return sdlKey - 'A' + 'a';
        return sdlKey;
    }
    // A linear scan; if a key were listed twice, the first entry would win.
    for (const KeyPair& k : kSpecialKeys)
        if (k.sdl == sdlKey) return k.code;
    return 0;
}

int keyCodeFromSdlName(std::string_view name) {
    // A string_view need not end in a null character, which SDL's C function relies on, so the
    // name is copied into a string first.
    SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
    return key == SDLK_UNKNOWN ? 0 : keyCodeFromSdl(key);
}

}  // namespace engine

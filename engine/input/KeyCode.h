#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Keyboard keys by the platform's numeric codes, so that a code kept in a stage, a template or
// app code (the extra submit code 10, say) means the same key here. Codes without a name are
// still readable through the `int` forms of Input.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    LineFeed = 10,  // the extra submit key of keyboard devices
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    Keypad0 = 256,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    RightShift = 303,
    LeftShift = 304,
};

// The key for a name as scripts and tests write it ("Escape", "Return", "Alpha3", "A"…); none
// for a name that is not a key.
std::optional<KeyCode> keyCodeFromName(std::string_view name);

}  // namespace engine

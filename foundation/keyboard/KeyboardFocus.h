#pragma once

#include "engine/input/Input.h"

namespace engine {
class Engine;
class EventSystem;
class Object;
}  // namespace engine

// Small steps the keyboard navigators share: the mode, the frame, the event system's
// selection, the keys they read and the submit they send.
namespace keyboardfocus {

bool isKeyboardMode();
// The frame on `o`, or back to idle (through the shared controller, when there is one).
void placeFrame(engine::Object* o);
void resetFrame();

engine::EventSystem* eventSystem(engine::Engine& e);
engine::Object* selectedObject(engine::Engine& e);
// Selects `o` (none clears the selection).
void select(engine::Engine& e, engine::Object* o);

// Return, keypad Enter or Space went down (the Chromebook return key is read apart).
bool plainSubmitDown(const engine::Input& in);
bool anyArrowHeld(const engine::Input& in);
bool anyArrowDown(const engine::Input& in);
bool mouseButtonDown(const engine::Input& in);

// What kind of control a submit reaches.
enum class Submitted { Nothing, Button, Dropdown, InputField, Toggle };
struct SubmitKinds {
    bool dropdown = true;
    bool inputField = true;
    bool toggle = true;
};
// Sends the toolkit's submit to every submit handler of `o` when it carries a button, or else
// (as `kinds` allows) a drop-down, an input field or a toggle; says which one it was.
Submitted submit(engine::Engine& e, engine::Object* o, SubmitKinds kinds = {});

}  // namespace keyboardfocus

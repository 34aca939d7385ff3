#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
}

// The app's view of the screen stack, for its script output and checks.

// Prints "screen: NAME" through `print` for every announcement of the screen stack, and
// "push: NAME" at the end of a frame for every screen that came onto the stack in it without
// an announcement (the main menu pushes itself silently). Call once per engine, after the
// engine is made (a new engine drops earlier listeners) and before the first stage loads, so
// that the main menu's first lines are printed too.
void attachScreenStackToApp(engine::Engine& engine, std::function<void(const std::string&)> print);

// The top screen's name, for "expect-top": empty while there is no stack or it is empty.
std::string topScreenNameForApp();

#pragma once

#include <functional>
#include <string>

// The app's view of the screen stack, for its script output and checks.

// Prints "screen: NAME" through `print` for every announcement of the screen stack. Call once
// per engine, after the engine is made (a new engine drops earlier listeners) and before the
// first stage loads, so that the main menu's first announcement is printed too.
void attachScreenStackToApp(std::function<void(const std::string&)> print);

// The top screen's name, for "expect-top": empty while there is no stack or it is empty.
std::string topScreenNameForApp();

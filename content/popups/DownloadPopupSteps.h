#pragma once

#include <functional>
#include <string>

namespace engine {
class Button;
class Component;
class Object;
class Text;
}  // namespace engine

// The steps every download popup is made of: the input gate, the click, back steps and the
// press bounce, and the percentage text of a running download.
namespace downloadpopup {

// How long a handler closes the input gate.
constexpr double kGateDelay = 0.5;
// How often a running popup refreshes its percentage.
constexpr double kProgressPeriod = 0.25;
// How long a bounced close control waits before its popup closes.
constexpr double kBounceCloseDelay = 0.4;

bool gateOpen();
void click();
void closeGate(double seconds = kGateDelay);
// One back step on the top of the stack; `forced` passes a closed input gate.
void backStep(bool forced);
void bounce(engine::Object* control);
std::string topName();
// "<progress>%" with the progress as a whole number.
std::string percentText(float progress);
void showPercent(engine::Text* target, float progress);
// Joins the button's click to `handler` with `owner` as the key; a missing button is skipped.
void bindClick(engine::Button* button, const engine::Component* owner,
               std::function<void()> handler);
void unbindClick(engine::Button* button, const engine::Component* owner);
// The answer of a yes-or-no link; an empty link says no.
inline bool linkSays(const std::function<bool()>& link) {
    return link && link();
}

}  // namespace downloadpopup

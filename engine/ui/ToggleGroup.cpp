/*
 * Keeps toggles exclusive without storing a member list: toggles() filters the shown selectables
 * on each call, so membership follows showing, hiding and regrouping. Toggle::set calls back into
 * notifyToggleOn when a toggle turns on, and consults anyTogglesOn before letting one turn off.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    if (!object()) return out;
    for (Selectable* s : Selectable::allSelectablesCopy(engine()))
        if (auto* t = dynamic_cast<Toggle*>(s); t && t->group() == this) out.push_back(t);
    return out;
}

bool ToggleGroup::anyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::firstActiveToggle() const {
    auto on = activeToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::notifyToggleOn(Toggle* on, bool sendCallback) {
    // When Toggle::set calls this, `on` already reads as on, so the others may turn off even
    // without allowSwitchOff.
    for (Toggle* t : toggles())
        if (t != on) {
            if (sendCallback)
                t->setIsOn(false);
            else
                t->setIsOnWithoutNotify(false);
        }
}

void ToggleGroup::setAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // Lifted for the loop, because Toggle::set would otherwise turn the last one back on.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) {
        if (sendCallback)
            t->setIsOn(false);
        else
            t->setIsOnWithoutNotify(false);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::ensureValidState() {
    auto all = toggles();
    if (!allowSwitchOff && !anyTogglesOn() && !all.empty()) {
        all.front()->setIsOn(true);
        notifyToggleOn(all.front());
    }
    // Read afresh after the step above; the first shown toggle that is on wins.
    auto on = activeToggles();
    if (on.size() > 1) {
        Toggle* first = on.front();
        for (Toggle* t : on)
            if (t != first) t->setIsOn(false);
    }
}

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

class Toggle;

// Makes its toggles exclusive: turning one on turns the others off. Unless `allowSwitchOff`,
// the one that is on cannot be turned off by a click. Its toggles are the shown toggles whose
// `group` names it, in the order they were shown.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    std::vector<Toggle*> toggles() const;
    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    Toggle* firstActiveToggle() const;

    // Turns every other toggle of the group off (with their notifications when asked).
    void notifyToggleOn(Toggle* on, bool sendCallback = true);
    // Turns every toggle off, whatever allowSwitchOff says.
    void setAllTogglesOff(bool sendCallback = true);
    // One toggle on when switching off is not allowed, and never more than one.
    void ensureValidState();

    static void describe(Fields<ToggleGroup>& f) {
        f.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    }

  protected:
    void start() override { ensureValidState(); }
};

}  // namespace engine

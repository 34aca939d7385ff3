#pragma once

#include "outreach/MenuButtonHint.h"

namespace engine {
class ComponentRegistry;
}

// The fifth launch's hint to the story, the popup "OurStoryInitialHelpPopup": it lifts the
// main menu's story button over its dark layer (the button takes no taps meanwhile) and points
// at it. "btn_OurStory" closes the hint and opens the story screen; "btnClose" only closes it.
// However it closes, the story button works again and the menu carries on with its hints and
// characters.
class OurStoryInitialHelpPopup : public MenuButtonHint {
  public:
    OurStoryInitialHelpPopup() : MenuButtonHint(false) {}

  protected:
    engine::Object* menuButton() const override;
    // Opens the story screen.
    void followMainButton() override;
};

void registerOurStoryInitialHelpPopupType(engine::ComponentRegistry& registry);

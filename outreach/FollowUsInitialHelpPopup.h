#pragma once

#include "outreach/MenuButtonHint.h"

// The follow-us hint "FollowUsInitialHelpPopup": it points at the main menu's settings button,
// where the home tab holds the maker's profiles, and its main button leads through the parental
// gate to the settings panel's home tab. Nothing in the app opens it.
class FollowUsInitialHelpPopup : public MenuButtonHint {
  public:
    FollowUsInitialHelpPopup() : MenuButtonHint(true) {}

  protected:
    engine::Object* menuButton() const override;
    // Opens the parental gate with the intent of the pointed button.
    void followMainButton() override;
};

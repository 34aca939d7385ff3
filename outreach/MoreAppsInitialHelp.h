#pragma once

#include "outreach/MenuButtonHint.h"

// The other-apps hint of the second launch, "MoreAppsInitialHelpPopup": it points at the main
// menu's other-apps button, and its main button leads through the parental gate to the
// settings panel's tab of the maker's children's apps.
class MoreAppsInitialHelp : public MenuButtonHint {
  public:
    MoreAppsInitialHelp() : MenuButtonHint(true) {}

  protected:
    engine::Object* menuButton() const override;
    // Opens the parental gate with the intent of the pointed button.
    void followMainButton() override;
};

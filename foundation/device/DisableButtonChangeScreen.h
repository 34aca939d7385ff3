#pragma once

#include <string>

#include "engine/core/Component.h"

// A control of the main menu and the parental gate that hides itself as soon as any other
// screen comes on top. Showing it again is up to whoever placed it.
class DisableButtonChangeScreen : public engine::Component {
  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void onScreenChanged(const std::string& screenName);
};

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Tints an image and its child image "glow" while one of the parents' screens is on top, and
// puts the default colour back when any other screen comes on top.
class HighlightColorChange : public engine::Component {
  public:
    engine::Color defaultColor = engine::Color::white();
    engine::Color SettingColor = engine::Color::white();

    // True for the screens that take SettingColor (exact names only).
    static bool isSettingScreen(const std::string& screenName);

  protected:
    void start() override;
    void onDestroy() override;

  private:
    void onScreenChanged(const std::string& screenName);
};

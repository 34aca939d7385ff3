#pragma once

#include <string>

#include "engine/core/Component.h"

// The share buttons of the why-it-is-free screen (the story screen): one button per target app,
// each named after the app ("Facebook", "WhatsApp", "FacebookMessenger", "Twitter", "Email",
// "General"), under the object this component is on.
//
// A share leaves the app, so the buttons show only on a screen a parent opened from the options
// page, which hands its adult access on to the screen; opened from the main menu's story button
// (no gate) the screen shows no share button of this kind, and its own share goes through the
// parental gate.
class WhyItsFree : public engine::Component {
  public:
    static constexpr double kGateDelay = 0.5;
    static constexpr double kShareDelay = 0.5;
    static constexpr double kCloseDelay = 0.5;
    static constexpr const char* kButtons = "Buttons";

    // The app name of the pressed share button.
    std::string SocialShare;

    void onShareClick(engine::Object* button);
    void onCloseButtonPressed(engine::Object* button);
    // The buttons are offered: the screen under them is covered by a parent's access.
    bool sharesOffered() const;

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

  private:
    void showButtons();
    void onShare();
};

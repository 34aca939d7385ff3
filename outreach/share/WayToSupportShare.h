#pragma once

#include "engine/core/Component.h"

// "WayToSupportShare": the Shop tab's suggestion to share the app. Its share button shares the
// default message with the share picture (or the story video) to no app in particular; its
// close button takes one step back. Neither button bounces.
class WayToSupportShare : public engine::Component {
  public:
    static constexpr double kGateDelay = 0.5;

    void OnSharebuttonClick();
    void OnClosebuttonClick();

  protected:
    void awake() override;
    void onDestroy() override;
};

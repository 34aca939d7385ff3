#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Toggle;
}  // namespace engine

// "VisibleMode": hides play modes from the current child's main menu. One toggle per mode
// launcher, named after the launcher's object ("PhoneMode" writes "isPhoneMode"); on means
// shown. At least one mode stays shown: while all but one are hidden, the shown one's toggle
// cannot be tapped. Every change is saved at once.
class VisibleMode : public engine::Component {
  public:
    static constexpr double kCloseDelay = 0.35;

    engine::Ref<engine::Object> mainContainer;
    int countGameModeOff = 0;
    int totalGameModeOn = 0;  // the number of toggles
    bool isEnableToClick = false;

    void GamePlayModeVisible(engine::Toggle* toggle);
    void OnCloseButtonPressed(engine::Object* button);
    void onEnableDisableAllToggle(bool value);

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    std::vector<engine::Toggle*> toggles() const;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// The popup "QuitConformPopup" that the back key opens on the main menu: yes quits the app
// 0.3 s later, no closes the popup. Both wait for an open input gate like every other button, so
// a tap landing while the popup drops in, or a second tap, neither quits nor stays twice.
class QuitGamePopup : public engine::Component {
  public:
    static constexpr double kQuitDelay = 0.3;
    static constexpr double kStayDelay = 0.3;

    // --- template settings ---
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;

    void onYesButtonClick();
    void onNoButtonClick();
    void quitGame();
    void stayInGame();

  protected:
    void awake() override;
    void onDestroy() override;
};

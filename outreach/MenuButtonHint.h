#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// A first-run hint over the main menu that points at one of the menu's buttons: the button is
// lifted above the hint's dark layer (drawing order 5) and takes no taps while the hint is up.
// The close button closes the hint; the main button closes it and opens the parental gate on
// the way the pointed button leads. Whenever the hint is hidden or closed the button is put
// back (order 1, taking taps) and the main menu carries on with its hints and characters.
class MenuButtonHint : public engine::Component {
  public:
    engine::Ref<engine::Object> closeButton;
    engine::Ref<engine::Object> mainButton;
    // Shown when the main button is pressed; hidden when the hint starts. Optional.
    engine::Ref<engine::Object> completeHelpText;

    void onCloseClick();
    void onButtonClick();

  protected:
    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    // The main menu's button the hint points at; none when no menu is live.
    virtual engine::Object* menuButton() const = 0;
    // Opens the parental gate with the intent of the pointed button.
    virtual void openParentSection() = 0;

  private:
    // The close steps the two buttons share: the button put back, the click, the back step.
    void close();
    void liftButton(bool lifted);
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ComponentRegistry;
class Object;
}  // namespace engine

// A first-run hint over the main menu that points at one of the menu's buttons: the button is
// lifted above the hint's dark layer (drawing order 5) and takes no taps while the hint is up.
// The close button closes the hint; the main button closes it and goes where the pointed
// button leads. Whenever the hint is hidden or closed the button is put back (order 1, taking
// taps) and the main menu carries on with its hints and characters.
class MenuButtonHint : public engine::Component {
  public:
    engine::Ref<engine::Object> closeButton;
    engine::Ref<engine::Object> mainButton;
    // Hidden when the hint starts; optional.
    engine::Ref<engine::Object> completeHelpText;

    void onCloseClick();
    void onButtonClick();

    // The template fields every hint has, for its registration.
    static void describe(auto& fields) {
        fields.field("closeButton", &MenuButtonHint::closeButton)
            .field("mainButton", &MenuButtonHint::mainButton)
            .field("completeHelpText", &MenuButtonHint::completeHelpText);
    }

  protected:
    // `showsCompleteText`: the main button shows completeHelpText before the hint closes.
    explicit MenuButtonHint(bool showsCompleteText) : showsCompleteText_(showsCompleteText) {}

    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    // The main menu's button the hint points at; none when no menu is live.
    virtual engine::Object* menuButton() const = 0;
    // Where the main button leads once the hint has closed.
    virtual void followMainButton() = 0;

  private:
    // The close steps both buttons share: the button put back, the click, the back step that
    // closes the hint (the top screen). False while the input gate is closed.
    bool close();
    void liftButton(bool lifted);

    bool showsCompleteText_;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Dropdown;
class Object;
}  // namespace engine

// Enter on the child-name drop-down of the main menu's child chooser (keyboard mode). The
// chooser's backdrop "Img-BlackBG" is a sibling of the drop-down's object. The first Enter
// shows the backdrop and plays the click sound (the drop-down opens its list through its own
// submit); an Enter while the backdrop is shown closes the list instead.
class UsernameSubmitEventKeyboard : public engine::Component, public engine::ISubmitHandler {
  public:
    engine::Ref<engine::Object> Img_BlackBG;  // looked up each time it is shown
    engine::Ref<engine::Dropdown> DropDownBtn;

    void OnSubmit(engine::BaseEventData& eventData);
    void onSubmit(engine::BaseEventData& eventData) override { OnSubmit(eventData); }
    // With the backdrop shown and the input gate open: closes the gate for 0.5 s, plays the
    // click sound, hides the backdrop and the drop-down's list.
    void CloseDropDown();

  protected:
    void onEnable() override;
};

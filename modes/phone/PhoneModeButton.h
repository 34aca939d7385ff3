#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class PhoneMode;

// Binds one control of the toy phone's template to its handler on the phone: a click of the
// button on the same object calls the handler named by `action` ("Tab", "AnimalKey",
// "CallAnimal", "HangUpAnimal", "Answer", "Decline", "Digit", "CallNumber", "HangUpRhyme",
// "RhymeAnimal"); "MoreRhymes" is the adult button, whose press and release start and end the
// hold. The phone is the nearest one above the control.
class PhoneModeButton : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
  public:
    std::string action;

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    void clicked();
    PhoneMode* phone() const;
};

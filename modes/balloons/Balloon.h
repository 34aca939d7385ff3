#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Object;
}

// What the three balloons share: the flag that lets a balloon pop once, its destruction 15 s
// after it starts (2 s after a pop), and the steps of a pop look.
class Balloon : public engine::Component, public engine::IPointerEnterHandler {
  public:
    static constexpr const char* kDestroyobject = "Destroyobject";
    static constexpr double kUnpoppedLife = 15;
    static constexpr double kPoppedLife = 2;

    bool _isDrag = true;

    // (Re)starts the countdown that destroys the balloon after `Delay` seconds.
    void Destroyobject(float Delay);
    // Bound to the balloon's button; the pop comes from the pointer entering.
    void onballoonClick() {}

  protected:
    void start() override;

    engine::Object* image() const;
    // Stops the rise and the wobble where they are.
    void stopTweens();
    void setButtonInteractable(bool interactable);
    void fadeOutImage();
    // The pooled effect of that name as a child of the balloon, centred on it.
    void showPoolEffect(const std::string& effectName);

  private:
    engine::Co destroyAfter(double delay);
};

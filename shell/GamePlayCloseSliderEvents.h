#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class GamePlayClose;

// On the close control's slider: hands its pointer, drag and value events to the control's
// GamePlayClose with the slider as argument (the bindings the stage makes on the slider).
class GamePlayCloseSliderEvents : public engine::Component,
                                  public engine::IPointerEnterHandler,
                                  public engine::IPointerExitHandler,
                                  public engine::IBeginDragHandler,
                                  public engine::IEndDragHandler {
  public:
    // The control; the nearest one among the parents when not set.
    engine::Ref<GamePlayClose> target;

    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
    void onBeginDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    GamePlayClose* control();
};

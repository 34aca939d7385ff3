#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class Gameplay_NewPianoMode;

// The bindings of the music room's lock button: pointer down starts a hold, pointer up ends it,
// the click asks the parental gate (each handler acts only on its kind of device).
class PianoModeLockButton : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
  public:
    engine::Ref<Gameplay_NewPianoMode> musicRoom;

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;

  protected:
    void awake() override;
    void onDestroy() override;
};

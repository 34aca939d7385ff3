#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class RhymesModeGameplay;

// The press and release of the rhymes player's held controls: the lock button ("Lock"), the
// more-rhymes button ("MoreRhymes") and the seek slider ("Slider").
class RhymesHoldButton : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
  public:
    engine::Ref<RhymesModeGameplay> player;
    std::string kind;

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
};

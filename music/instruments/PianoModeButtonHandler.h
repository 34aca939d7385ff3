#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
}

// A tab button of the music room or the learn-rhymes mode: pressing it (pointer down) announces
// its button to whichever of the two is shown.
class PianoModeButtonHandler : public engine::Component, public engine::IPointerDownHandler {
  public:
    static inline engine::ClassWide<engine::Event<engine::Button*>> OnPianoModeBtnPlay;

    void onPointerDown(engine::PointerEventData& e) override;

    // What a tab stands for: its object name's part after the first "-", up to a second "-"
    // ("Tab-Dog" is "Dog"); empty without a "-".
    static std::string tabSubject(const std::string& tabName);
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Object;
class ScrollRect;
}  // namespace engine

// On an entry of a vertical list: when the entry becomes selected other than by a left click
// in that frame, the list scrolls to 1 - Row_ID / TotalNoOFRow (not clamped), and an entry of
// row 1 or 2 puts the content back at its start, except on the learn-rhymes picker
// "SelectLearnRhymes". In keyboard mode a mouse click clears the selection and the frame.
class SelectScrollObject : public engine::Component, public engine::ISelectHandler {
  public:
    engine::Ref<engine::ScrollRect> itemScrollbar;
    engine::Ref<engine::Object> ScrollContent;
    // The entry's row, counted from 1, and the row total the screen passes.
    float Row_ID = 0;
    float TotalNoOFRow = 0;

    void onSelect(engine::BaseEventData& eventData) override;

  protected:
    void update() override;
};

// The horizontal form: the list scrolls to Row_ID / TotalNoOFRow and columns 1 and 2 put the
// content at its start; a left click clears the selection in every mode.
class SelectScrollObjectHorizontal : public engine::Component, public engine::ISelectHandler {
  public:
    engine::Ref<engine::ScrollRect> itemScrollbar;
    engine::Ref<engine::Object> ScrollContent;
    float Row_ID = 0;
    float TotalNoOFRow = 0;

    void onSelect(engine::BaseEventData& eventData) override;

  protected:
    void update() override;
};

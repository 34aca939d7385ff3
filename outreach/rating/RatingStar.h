#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class StarForRateUs;

// One star of the rating row: it tells the row when a finger pressed on the row slides onto
// it. The event system tells only the object entered, not the row above both stars, so each
// star passes it on. The row adds one to each of its stars.
class RatingStar : public engine::Component, public engine::IPointerEnterHandler {
  public:
    engine::Ref<StarForRateUs> row;

    void onPointerEnter(engine::PointerEventData& e) override;
};

#pragma once

#include <string_view>

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "foundation/screens/Singleton.h"

namespace engine {
class Object;
}

// The row of five stars in the star popup. A finger pressed on the row lights the stars up to
// the one it is over, sliding lights and unlights them freely, and 2 s after it lifts the
// lit count is reported (`OnClickEvent`); touching another star before then cancels the report
// and the next lift reports again. On keyboard devices the arrows move between the stars and
// Return on one does what a tap on it does.
//
// Template form: the component sits on the row's container; its children 0 to 4 are the stars,
// named "star_1" .. "star_5" (or the bare number); each star's first child is its lit image,
// and a star may carry a child with a Button that the keyboard selects.
class StarForRateUs : public Singleton<StarForRateUs>,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerEnterHandler {
  public:
    static constexpr double kReportDelay = 2.0;

    int curr_Star = 0;
    // Pressed or slid over; never cleared, so every later lift reports again.
    bool isdown = false;
    engine::Ref<engine::Object> starContainer;

    // The chosen count, 2 s after the lift.
    static inline engine::ClassWide<engine::Event<int>> OnClickEvent;
    // Raised with the lit count whenever it changes, for the popup that shows the row.
    engine::Event<int> onStarsLit;

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onPointerEnter(engine::PointerEventData& e) override;

    // The pointer is over `over`, an object of the row: its name gives the count.
    void pointerOver(engine::Object* over);
    // A star chosen with the keyboard: lit as by a finger on it, reported as at a lift.
    void pickByKey(engine::Object* star);
    void CallOnClickAfterDelay();

    // The count a star's name gives: "star_3" and "3" give 3; -1 for any other name.
    static int countOf(std::string_view name);

  protected:
    void serviceAwake() override;
    void onDestroy() override;

  private:
    void release();
    void light(int count);
};

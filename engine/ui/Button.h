#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that does something when clicked or submitted. Handlers are code: they join
// `onClick` and run in the order they joined.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    Event<> onClick;

    // A left click while shown and interactable raises onClick.
    void onPointerClick(PointerEventData& e) override;
    // The keyboard's submit: onClick and the pressed look for a moment.
    void onSubmit(BaseEventData& e) override;
    // The same as a keyboard submit, for code (a navigator pressing the selected button).
    void submit();

    static void describe(Fields<Button>& f) { Selectable::describe(f); }

  private:
    void press();
};

}  // namespace engine

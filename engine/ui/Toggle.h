#pragma once

#include <deque>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// An on/off control (a check box, or one of a group of tabs). onValueChanged is raised only
// when the value really changes, from a click, a submit or code. A handler may set the toggle
// again: the value changes at once, and its notification follows the current one, so every
// listener hears every value in order and no raise nests inside another.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    // The check mark: drawn while on.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    ToggleGroup* group() const { return group_.get(); }
    // Joins a group (none leaves it); a toggle that is on turns the group's others off.
    void setGroup(ToggleGroup* group);

    void onPointerClick(PointerEventData& e) override;
    void onSubmit(BaseEventData& e) override;

    // Fields: the selectable's, plus isOn, graphic and group (paths inside the template).
    static void describe(Fields<Toggle>& f);

  protected:
    void onEnable() override;

  private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void flip();
    void showGraphic();
    void notifyChanged();
    ToggleGroup* activeGroup() const;

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    std::deque<bool> pendingNotes_;
    bool notifying_ = false;
};

}  // namespace engine

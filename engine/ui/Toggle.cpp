#include "engine/ui/Toggle.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {
// Handlers that keep flipping a toggle back and forth would never end; past this many changes
// within one outside change the rest are dropped and logged.
constexpr int kMaxChainedChanges = 32;
}  // namespace

void Toggle::describe(Fields<Toggle>& f) {
    Selectable::describe(f);
    f.custom("isOn",
             [](Toggle& t, std::string_view v) -> Status {
                 auto b = parse::toBool(v);
                 if (!b) return Error{"isOn: " + b.error().message};
                 t.isOn_ = *b;
                 return {};
             })
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    showGraphic();
}

ToggleGroup* Toggle::activeGroup() const {
    ToggleGroup* g = group_.get();
    return g && g->isActiveAndEnabled() && isActiveAndEnabled() ? g : nullptr;
}

void Toggle::setGroup(ToggleGroup* group) {
    group_ = group;
    if (isOn_)
        if (ToggleGroup* g = activeGroup()) g->notifyToggleOn(this, true);
}

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    const bool was = isOn_;
    isOn_ = on;
    if (ToggleGroup* g = activeGroup()) {
        if (isOn_ || (!g->anyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->notifyToggleOn(this, notify);
        }
    }
    if (isOn_ == was) return;  // the group kept it on: nothing changed
    showGraphic();
    if (notify) notifyChanged();
}

void Toggle::notifyChanged() {
    pendingNotes_.push_back(isOn_);
    if (notifying_) return;  // the running delivery below picks it up
    notifying_ = true;
    int delivered = 0;
    bool lastHeard = isOn_;
    while (!pendingNotes_.empty()) {
        if (++delivered > kMaxChainedChanges) {
            Log::error("Toggle '" + objectName() +
                       "': its handlers keep changing it; further notifications dropped");
            pendingNotes_.clear();
            // The value listeners heard last stays the value.
            isOn_ = lastHeard;
            showGraphic();
            break;
        }
        lastHeard = pendingNotes_.front();
        pendingNotes_.pop_front();
        onValueChanged.raise(lastHeard);
    }
    notifying_ = false;
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::flip() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::onPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    flip();
}

void Toggle::onSubmit(BaseEventData&) {
    flip();
}

}  // namespace engine

/*
 * Forwards the slider's pointer, drag and value events to the GamePlayClose found by control().
 * Pointer and drag events arrive through the handler interfaces, while value changes need a
 * listener that is joined on enabling and removed on disabling.
 */
#include "shell/GamePlayCloseSliderEvents.h"

#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "shell/GamePlayClose.h"

GamePlayClose* GamePlayCloseSliderEvents::control() {
    // Looked up on first use and again whenever the reference is empty; events are dropped while
    // no parent has the control.
    if (!target) target = object()->getComponentInParent<GamePlayClose>();
    return target.get();
}

void GamePlayCloseSliderEvents::onEnable() {
    auto* slider = object()->getComponent<engine::Slider>();
    if (!slider) return;
    // The listener holds a Ref and tests it on each call instead of keeping a raw slider pointer.
    engine::Ref<engine::Slider> ref(slider);
    slider->onValueChanged.join(
        [this, ref](float) {
            if (GamePlayClose* c = control(); c && ref) c->OnCloseSlider(ref.get());
        },
        this);
}

void GamePlayCloseSliderEvents::onDisable() {
    // Removes what onEnable joined under the same owner; otherwise each showing would add one more
    // OnCloseSlider call per change.
    if (auto* slider = object()->getComponent<engine::Slider>())
        slider->onValueChanged.leaveAll(this);
}

void GamePlayCloseSliderEvents::onPointerEnter(engine::PointerEventData&) {
    if (GamePlayClose* c = control()) c->OnPointerEnter(object()->getComponent<engine::Slider>());
}

void GamePlayCloseSliderEvents::onPointerExit(engine::PointerEventData&) {
    if (GamePlayClose* c = control()) c->OnPointerExit(object()->getComponent<engine::Slider>());
}

void GamePlayCloseSliderEvents::onBeginDrag(engine::PointerEventData&) {
    if (GamePlayClose* c = control()) c->OnDragBegin(object()->getComponent<engine::Slider>());
}

void GamePlayCloseSliderEvents::onEndDrag(engine::PointerEventData&) {
    if (GamePlayClose* c = control()) c->OnDRagingEnd(object()->getComponent<engine::Slider>());
}

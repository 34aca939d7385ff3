/*
 * Drives the hold display from two independent clocks: a tween that fills the ring and a named
 * coroutine on the owner that changes the digit. show starts both, stopCount ends only the digit,
 * and resetRing or clear ends the ring. Parts are looked up under the panel on use, and a missing
 * one is skipped.
 */
#include "shell/AdultHoldView.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kHeldOrder = 5, kRestOrder = 3;

void setCanvasOrder(engine::Object* o, int order) {
    if (!o) return;
    if (auto* canvas = o->getComponent<engine::Canvas>()) canvas->sortingOrder = order;
}
void setOverlay(engine::Object* panel, bool on) {
    if (!panel) return;
    if (auto* canvas = panel->getComponent<engine::Canvas>()) canvas->setEnabled(on);
}
}  // namespace

engine::Object* AdultHoldView::part(const char* path) const {
    engine::Object* p = panel.get();
    return p ? p->find(path) : nullptr;
}

void AdultHoldView::show(engine::Object* held) {
    setCanvasOrder(held, kHeldOrder);
    setOverlay(panel.get(), true);
    if (engine::Object* digit = part("Loading_1/Text")) {
        digit->transform().localScale = {1, 1, 1};
        if (auto* text = digit->getComponent<engine::Text>()) text->text = "3";
    }
    if (engine::Object* ring = part("Loading_2"))
        if (auto* image = ring->getComponent<engine::Image>()) {
            image->setFillAmount(0);
            ring_ = &engine::doFillAmount(*image, 1, kHoldSeconds);
        }
    // A count left from an earlier hold is stopped first, so two never write the same digit.
    owner_.stopCoroutine(kCount);
    owner_.startCoroutine(kCount, count());
}

engine::Co AdultHoldView::count() {
    engine::Ref<engine::Object> digit(part("Loading_1/Text"));
    auto setDigit = [&](const char* s) {
        if (engine::Object* d = digit.get())
            if (auto* text = d->getComponent<engine::Text>()) text->text = s;
    };
    setDigit("3");
    co_await engine::waitForSeconds(0.2);
    for (const char* n : {"3", "2", "1"}) {
        setDigit(n);
        // Each digit grows for 0.4 s, rests 0.4 s and shrinks for 0.1 s, so it is gone 0.9 s into
        // its 1 s slot. The callback holds its own Ref because it can run after this coroutine was
        // stopped.
        if (engine::Object* d = digit.get())
            engine::doScale(*d, 1.0f, 0.4).setEase(engine::Ease::OutBack).onComplete([digit] {
                if (engine::Object* o = digit.get())
                    engine::doScale(*o, 0.0f, 0.1).setEase(engine::Ease::Linear).setDelay(0.4);
            });
        co_await engine::waitForSeconds(1);
    }
}

void AdultHoldView::stopCount() {
    owner_.stopCoroutine(kCount);
    if (engine::Object* digit = part("Loading_1/Text")) engine::doKill(*digit);
}

void AdultHoldView::resetRing() {
    // Killed before the fill is set to 0, or the running tween would fill the ring again.
    if (engine::Tween* ring = ring_.get()) ring->kill();
    if (engine::Object* ring = part("Loading_2"))
        if (auto* image = ring->getComponent<engine::Image>()) image->setFillAmount(0);
}

// Does not end the count, so stopCount belongs before it; otherwise the next step writes and
// scales the digit again.
void AdultHoldView::clear(engine::Object* held) {
    resetRing();
    setOverlay(panel.get(), false);
    setCanvasOrder(held, kRestOrder);
    if (engine::Object* digit = part("Loading_1/Text")) {
        digit->transform().localScale = {0, 0, 0};
        if (auto* text = digit->getComponent<engine::Text>()) text->text.clear();
    }
}

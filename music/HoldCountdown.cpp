#include "music/HoldCountdown.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// The held control is drawn over the countdown while the hold runs.
constexpr int kLiftedOrder = 5;

engine::Canvas* canvasOf(engine::Object* o) {
    return o ? o->getComponent<engine::Canvas>() : nullptr;
}

void setCount(engine::Object* digit, const char* text) {
    if (!digit) return;
    if (auto* t = digit->getComponent<engine::Text>()) t->text = text;
}

void setRing(engine::Object* ring, float fill) {
    if (!ring) return;
    if (auto* image = ring->getComponent<engine::Image>()) image->setFillAmount(fill);
}
}  // namespace

void HoldCountdown::setDisplay(engine::Object* display) {
    display_ = display;
}

engine::Object* HoldCountdown::part(const char* path) const {
    engine::Object* display = display_.get();
    return display ? display->find(path) : nullptr;
}

void HoldCountdown::begin(engine::Object* pressed) {
    held_ = pressed;
    if (engine::Canvas* canvas = canvasOf(pressed)) {
        // A control that rests in its screen's order is lifted only for the hold.
        heldOverride_ = canvas->overrideSorting;
        canvas->overrideSorting = true;
        canvas->sortingOrder = kLiftedOrder;
    }
    if (engine::Object* digit = part("Loading_1/Text")) {
        digit->transform().localScale = {1, 1, 1};
        setCount(digit, "3");
    }
    if (engine::Object* ring = part("Loading_2"))
        if (auto* image = ring->getComponent<engine::Image>()) {
            image->setFillAmount(0);
            ring_ = &engine::doFillAmount(*image, 1, kHoldSeconds);
        }
    owner_.stopCoroutine(kCountdown);
    owner_.startCoroutine(kCountdown, count());
}

void HoldCountdown::emptyRing() {
    if (engine::Tween* ring = ring_.get()) ring->kill();
    setRing(part("Loading_2"), 0);
}

void HoldCountdown::stopCount() {
    owner_.stopCoroutine(kCountdown);
    if (engine::Object* digit = part("Loading_1/Text")) engine::doKill(*digit);
}

void HoldCountdown::clear() {
    owner_.stopCoroutine(kCountdown);
    emptyRing();
    if (engine::Object* digit = part("Loading_1/Text")) {
        engine::doKill(*digit);
        digit->transform().localScale = {0, 0, 0};
        setCount(digit, "");
    }
    if (engine::Canvas* canvas = canvasOf(held_.get())) {
        canvas->sortingOrder = restingOrder_;
        canvas->overrideSorting = heldOverride_;
    }
    held_.reset();
}

// 3, 2, 1 a second apart after a short settle: each number pops in and shrinks away, the last
// one gone 3.1 s after the press, so the ring is full when the action is due at 3.5 s.
engine::Co HoldCountdown::count() {
    engine::Ref<engine::Object> digit(part("Loading_1/Text"));
    setCount(digit.get(), "3");
    co_await engine::waitForSeconds(0.2);
    for (const char* n : {"3", "2", "1"}) {
        setCount(digit.get(), n);
        if (engine::Object* d = digit.get())
            engine::doScale(*d, 1.0f, 0.4).setEase(engine::Ease::OutBack).onComplete([digit] {
                if (engine::Object* o = digit.get())
                    engine::doScale(*o, 0.0f, 0.1).setEase(engine::Ease::Linear).setDelay(0.4);
            });
        co_await engine::waitForSeconds(1);
    }
}

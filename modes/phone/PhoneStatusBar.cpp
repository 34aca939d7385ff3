#include "modes/phone/PhoneStatusBar.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace {
constexpr float kNextCycleMin = 15, kNextCycleMax = 20;
}

void PhoneStatusBar::awake() {
    bindMethod(cycle_.delayedStart, [this] { startCoroutine(cycle_.hideSequence, hideBars()); });
}

void PhoneStatusBar::start() {
    invoke(cycle_.delayedStart, cycle_.firstStart);
}

void PhoneStatusBar::onDestroy() {
    cancelInvoke(cycle_.delayedStart);
    stopCoroutine(cycle_.hideSequence);
    stopCoroutine(cycle_.restoreSequence);
}

engine::Co PhoneStatusBar::hideBars() {
    const int bars = object()->childCount();
    // An icon of one bar (or none) has nothing it could lose and keep.
    randBarCount = bars > 1 ? engine().random().range(1, bars) : 0;
    for (int i = 0; i < randBarCount; ++i) {
        if (engine::Object* bar = object()->child(i)) bar->setActive(false);
        co_await engine::waitForSeconds(cycle_.hideStep);
    }
    startCoroutine(cycle_.restoreSequence, restoreBars());
}

engine::Co PhoneStatusBar::restoreBars() {
    co_await engine::waitForSeconds(cycle_.restoreWait);
    for (int i = cycle_.restoreFrom; i >= 0; --i) {
        co_await engine::waitForSeconds(cycle_.restoreStep);
        // Only the bars the icon has: a smaller icon than the steps suit loses nothing.
        if (engine::Object* bar = object()->child(i)) bar->setActive(true);
    }
    invoke(cycle_.delayedStart, engine().random().range(kNextCycleMin, kNextCycleMax));
}

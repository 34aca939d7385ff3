/*
 * Requests landscape as soon as the service wakes; start then applies the landscape lock and
 * classes the screen's shape. Each lock sets the screen's rotation flags and mode, records the
 * orientation it was given, turns the main canvas's reference size and raises OnOrientationChanged
 * last, so listeners find the canvas already turned. On keyboard devices both locks return before
 * changing anything, which leaves the request made at wake in place.
 */
#include "foundation/device/OrientationDetector.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasScaler.h"
#include "foundation/screens/ScreenStackHooks.h"

using engine::ScreenOrientation;

engine::ClassWide<float> OrientationDetector::referenceWidth{0.0f};
engine::ClassWide<float> OrientationDetector::referenceHeight{0.0f};
engine::ClassWide<engine::Event<ScreenOrientation>> OrientationDetector::OnOrientationChanged;

void OrientationDetector::serviceAwake() {
    nameAfterService();
    // Every device, keyboard devices included, starts in landscape.
    if (engine::Screen* s = screen()) s->setOrientation(ScreenOrientation::LandscapeLeft);
    currentOrientation = orientation = ScreenOrientation::LandscapeLeft;
}

void OrientationDetector::start() {
    LockOrientationToLandscape(true, ScreenOrientation::LandscapeLeft);
    checkedOrientation();
}

engine::Screen* OrientationDetector::screen() {
    return engine().service<engine::Screen>();
}

// With no hook installed the answer is false, so the locks apply.
bool OrientationDetector::isKeyboardDevice() {
    auto& hooks = ScreenStackHooks::of(engine());
    return hooks.isKeyBoardNavigation && hooks.isKeyBoardNavigation();
}

void OrientationDetector::LockOrientationToLandscape(bool doHardLock, ScreenOrientation current) {
    if (isKeyboardDevice() || !doHardLock) return;
    isHardLocked = true;
    engine::Screen* s = screen();
    if (s) {
        s->setOrientation(ScreenOrientation::LandscapeLeft);
        s->setAutorotateToPortrait(false);
        s->setAutorotateToPortraitUpsideDown(false);
        s->setAutorotateToLandscapeLeft(true);
        s->setAutorotateToLandscapeRight(true);
    }
    // Listeners receive the caller's value; the screen was asked for LandscapeLeft whatever
    // `current` says.
    currentOrientation = orientation = current;
    // Comes after the flags above, which leave auto-rotation only the two landscape sides to turn
    // between.
    if (s) s->setOrientation(ScreenOrientation::AutoRotation);
    isOrientationLocked = true;
    turnCanvas(false);
    OnOrientationChanged->raise(currentOrientation);
}

void OrientationDetector::LockOrientationToPortrait(bool doHardLock, ScreenOrientation current) {
    if (isKeyboardDevice() || !doHardLock) return;
    isHardLocked = true;
    engine::Screen* s = screen();
    if (s) {
        s->setAutorotateToPortrait(true);
        s->setAutorotateToPortraitUpsideDown(true);
        s->setAutorotateToLandscapeLeft(false);
        s->setAutorotateToLandscapeRight(false);
    }
    currentOrientation = orientation = current;
    // A fixed request, unlike the landscape lock, which ends in auto-rotation.
    if (s) s->setOrientation(ScreenOrientation::Portrait);
    isOrientationLocked = true;
    turnCanvas(true);
    OnOrientationChanged->raise(currentOrientation);
}

void OrientationDetector::turnCanvas(bool portrait) {
    // Before CanvasAutoScalar ran there is no landscape reference to turn.
    if (referenceHeight.get() == 0) return;
    engine::CanvasScaler* scaler = getMainCanvasScaler.get();
    if (!scaler) return;
    // A landscape reference of 1136 × 852 becomes 852 × 1136 in portrait. The stored pair is not
    // swapped, so turning back restores it.
    scaler->referenceResolution = portrait ? engine::Vec2{referenceHeight, referenceWidth}
                                           : engine::Vec2{referenceWidth, referenceHeight};
    scaler->matchWidthOrHeight = 1;
}

void OrientationDetector::checkedOrientation() {
    const engine::ScreenMetrics m = engine::Screen::metricsOf(engine());
    if (m.width <= 0 || m.height <= 0) return;  // no area yet: neither shape
    // 1136 × 640 gives 0.56 and sets neither flag, 2340 × 1080 gives 0.46 (tall), 1024 × 768 gives
    // 0.75 (nearly square). The flags are only set here, so a later call does not clear an earlier
    // answer.
    const float ratio = float(m.height) / float(m.width);
    if (ratio < 0.52f) {
        isTallDevice = true;
    } else if (ratio > 0.7f) {
        isNexusDevice = true;
    }
}

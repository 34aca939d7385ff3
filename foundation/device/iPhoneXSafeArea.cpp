/*
 * Stores the safe area last seen and recomputes the viewport when any of its four numbers differs.
 */
#include "foundation/device/iPhoneXSafeArea.h"

#include "foundation/device/ScreenManager.h"

namespace {
bool same(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

void iPhoneXSafeArea::onEnable() {
    safeArea = ScreenManager::GetSafeArea();
    ApplySafeArea();
}

void iPhoneXSafeArea::update() {
    const engine::Rect now = ScreenManager::GetSafeArea();
    // Skipping unchanged frames also spares the log, since GetSafeAreaCameraRect writes two lines
    // on every call.
    if (same(now, safeArea)) return;
    safeArea = now;
    ApplySafeArea();
}

void iPhoneXSafeArea::ApplySafeArea() {
    viewport = ScreenManager::GetSafeAreaCameraRect();
}

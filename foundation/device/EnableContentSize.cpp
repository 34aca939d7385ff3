/*
 * Binds a named method on creation, which each showing then schedules after switching the fitter
 * off.
 */
#include "foundation/device/EnableContentSize.h"

#include "engine/ui/ContentSizeFitter.h"

namespace {
constexpr const char* kEnableContent = "enableContent";
}

void EnableContentSize::awake() {
    bindMethod(kEnableContent, [this] {
        // Tested again because the fitter may have gone during the delay.
        if (thiscontent) thiscontent->setEnabled(true);
    });
}

void EnableContentSize::onEnable() {
    if (!thiscontent) return;
    thiscontent->setEnabled(false);
    invoke(kEnableContent, 0.5);
}

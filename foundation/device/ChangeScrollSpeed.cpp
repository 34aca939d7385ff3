/*
 * Raises the wheel sensitivity of the object's own scroll view, if it has one.
 */
#include "foundation/device/ChangeScrollSpeed.h"

#include "engine/core/Object.h"
#include "engine/ui/ScrollRect.h"

void ChangeScrollSpeed::start() {
    scrollRect = object()->getComponent<engine::ScrollRect>();
    if (scrollRect) scrollRect->scrollSensitivity = 30;
}

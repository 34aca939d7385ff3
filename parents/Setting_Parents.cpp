/*
 * Gives the scroll area a fixed position and size once the page is shown on a flagged device,
 * otherwise changing nothing.
 */
#include "parents/Setting_Parents.h"

#include "engine/core/Object.h"
#include "foundation/device/OrientationDetector.h"

void Setting_Parents::afterShown() {
    OrientationDetector* screen = OrientationDetector::cached();
    if (!screen || !screen->isNexusDevice) return;
    if (engine::Object* scroll = object()->find("Scroll")) {
        scroll->transform().anchoredPosition = {0, -70};
        scroll->transform().sizeDelta = {1100, 580};
    }
}

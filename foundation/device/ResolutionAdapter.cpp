/*
 * Runs the subclass's fitting at start and on each resolution event; the event's two numbers are
 * dropped, so subclasses must fetch what they need.
 */
#include "foundation/device/ResolutionAdapter.h"

#include "foundation/device/ResolutionDetector.h"

void ResolutionAdapter::onEnable() {
    ResolutionDetector::OnResolutionChangedEvent->join([this](float, float) { applyForScreen(); },
                                                       this);
}

void ResolutionAdapter::onDisable() {
    ResolutionDetector::OnResolutionChangedEvent->leaveAll(this);
}

void ResolutionAdapter::start() {
    applyForScreen();
}

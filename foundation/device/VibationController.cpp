/*
 * Passes pulses to the vibrator service, which is looked up again on demand for as long as none
 * has been found. A null from motor covers both a missing service and a device without a motor.
 */
#include "foundation/device/VibationController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Vibrator.h"

void VibationController::start() {
    vibrator = engine().service<engine::Vibrator>();
}

engine::Vibrator* VibationController::motor() {
    if (!vibrator) vibrator = engine().service<engine::Vibrator>();
    if (vibrator && vibrator->hasVibrator()) return vibrator;
    // Logged once per component, so that repeated pulses do not fill the log.
    if (!reportedMissing_) {
        engine::Log::info("VibationController: this device has no vibrator; pulses are skipped");
        reportedMissing_ = true;
    }
    return nullptr;
}

void VibationController::Vibrate(std::int64_t milliseconds) {
    engine::Log::error("Vibration InMethod ...");
    if (engine::Vibrator* m = motor()) m->vibrate(milliseconds);
}

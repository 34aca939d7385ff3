/*
 * Hands PhoneStatusBar the battery icon's step names and timings.
 */
#include "modes/phone/BatteryBar.h"

BatteryBar::BatteryBar()
    : PhoneStatusBar({"CoroutineCall_Start_BatteryAnim", "Start_BatteryAnim", "Reset_Battery", 12,
                      1.5, 15, 3, 2}) {}

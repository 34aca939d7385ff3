/*
 * Hands PhoneStatusBar the signal icon's step names and timings.
 */
#include "modes/phone/NetworkBar.h"

NetworkBar::NetworkBar()
    : PhoneStatusBar({"CoroutineCall_Start_NetwrokAnim", "Start_NetworkAnim", "Reset_Network", 8,
                      0.1, 4, 1, 1}) {}

#pragma once

#include "modes/phone/PhoneStatusBar.h"

// The battery icon: first runs down 12 s after start, a bar every 1.5 s; 15 s after the last,
// bars 2, 1 and 0 recharge 3 s apart.
class BatteryBar : public PhoneStatusBar {
  public:
    BatteryBar();
};

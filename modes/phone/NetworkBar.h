#pragma once

#include "modes/phone/PhoneStatusBar.h"

// The signal icon: first loses bars 8 s after start, one every 0.1 s; 4 s after the last, bar
// 1 and then bar 0 come back a second apart.
class NetworkBar : public PhoneStatusBar {
  public:
    NetworkBar();
};

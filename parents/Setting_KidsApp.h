#pragma once

#include "parents/OtherAppsPage.h"

// The KidsApp tab: the maker's games for children.
class Setting_KidsApp : public OtherAppsPage {
  public:
    Setting_KidsApp() : OtherAppsPage("Kids", "BadgeForMoreAppChild") {}
};

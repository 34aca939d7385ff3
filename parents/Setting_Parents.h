#pragma once

#include "parents/OtherAppsPage.h"

// The ParentApps tab: the maker's learning apps, with a wider scroll area on nearly square
// screens.
class Setting_Parents : public OtherAppsPage {
  public:
    Setting_Parents() : OtherAppsPage("Parents", "BadgeForMoreAppParent") {}

  protected:
    void afterShown() override;
};

#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

// A page of the maker's other apps (the children's games or the parents' learning apps): a
// grid of icons built from the maker's table, each icon named by its app's key. Its first
// showing clears the tab's badge; tapping an icon opens that app through the outreach service.
class OtherAppsPage : public engine::Component {
  public:
    static constexpr const char* kIconTemplate = "Prefabs/Settings/AppIcon";
    static constexpr double kOpenDelay = 0.4;

    std::string CurrentActiveGame;

    void onGameIconButtonClick(engine::Object* icon);
    void OpenApplication();

  protected:
    OtherAppsPage(const char* group, const char* badgePreference)
        : group_(group), badgePreference_(badgePreference) {}

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    // What a page does more when shown (its layout on nearly square screens).
    virtual void afterShown() {}

  private:
    void buildGrid();

    const char* group_;
    const char* badgePreference_;
};

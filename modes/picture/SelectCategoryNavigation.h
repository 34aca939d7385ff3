#pragma once

#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Selectable;
}  // namespace engine

// Keyboard focus of the category picker (and of the parents' image download screen): the
// first active control gets the frame when the screen is announced, an extra submit key
// presses the selected button, a selection on a download mark is cleared after a submit, and
// hiding the picker gives the focus back to the main menu. Only keyboard devices act.
class SelectCategoryNavigation : public engine::Component {
  public:
    enum class SCREEN_NAME { None = 0, SelectCategory = 1, SelectCategoryForDownload = 2 };
    static constexpr const char* kSelectFirst = "SelectFirstSelectable";

    // The screen that was shown last; each screen sets its own when it wakes (template
    // setting `screenName`).
    static inline engine::ClassWide<SCREEN_NAME> _screenName{SCREEN_NAME::None};
    int screenName = 0;

    std::vector<engine::Ref<engine::Selectable>> lstSelectableObject;

    void OnScreenStatusUpdatedEvent(bool IsTrue, const std::string& Screen);
    void HandleHotKeySelect();
    void SelectFirstSelectable();
    void RemoveDisableSelectable();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onApplicationPause(bool paused) override;

  private:
    bool keyboard();
    bool selectedHasActiveDownloadMark();
};

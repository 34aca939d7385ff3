#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
class Toggle;
}  // namespace engine

// "AddEditUser", the list of the child profiles: one row per child, newest at the top, the
// current child's toggle on and its name orange. A row's toggle makes that child current; its
// edit and delete buttons open the rename and delete popups; Add opens the add popup (shown
// while there are fewer than 20 children). The list redraws from the roster whenever the
// current child changes (a child added, renamed, deleted or chosen).
class AddEditUserPopUp : public engine::Component {
  public:
    static constexpr int kMaxChildren = 20;
    static constexpr float kRowHeight = 80;
    static constexpr const char* kRowTemplateName = "StudentDetail";

    // The open list; a destroyed one reads as none.
    static inline engine::ClassWide<engine::Ref<AddEditUserPopUp>> Instance;

    engine::Ref<engine::Object> AddChildSettingScreen;
    engine::Ref<engine::Object> OptionSelection;
    engine::Ref<engine::Object> btnClose, btnShare, Addbtn;
    engine::Ref<engine::Object> HintImage;
    engine::Ref<engine::Object> goStudentDetail;
    engine::Ref<engine::Image> StopToggle;
    std::vector<std::string> lstStudentName;
    engine::Ref<engine::Object> selectChild;
    std::string CurrentChildName;
    int TotalChildUserCount = 1;
    bool isChildChange = false;

    static engine::Color currentColour();
    static engine::Color otherColour();
    // The list content's y for n children with the current one at roster index a.
    static float scrollY(int n, int a);

    void OnAddBtnClick(engine::Object* button);
    void OnEditClicked(engine::Object* row);
    void OnDeleteClicked(engine::Object* row);
    void OnClosebtnClick(engine::Object* button);
    void onShareClick(engine::Object* button);
    void OnBoolChange(engine::Toggle* toggle);
    void DestroyHelp();
    void onCurrentChildChange();
    void AddSelectableInListForNavigation();
    void RemoveFromSelectableList();
    // The row of a child, or none.
    engine::Object* rowOf(const std::string& name) const;

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void DisplayStudentData(const std::string& name);
    void ToggleOnTextColor(engine::Object* row);
    void ToggleOffTextColor(engine::Object* row);
    void SetScrollPosition();
    void DoAddbtnVisible();
    void blockInput(bool on);
    engine::Toggle* toggleOf(engine::Object* row) const;
};

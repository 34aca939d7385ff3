#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Toggle;
}  // namespace engine

struct Categories;

// "Customize_SubCategory": the pictures of the chosen category (SelectedCustomizeCategory), one
// tab per sub-category and one toggle per picture, with select-all for the open tab. The
// category always keeps one picture on: switching off the last one snaps it back. Every back
// step that closes the popup saves the category to the child's category file.
class Customize_SubCategory : public engine::Component {
  public:
    static inline engine::ClassWide<engine::Ref<Customize_SubCategory>> Instance;
    static constexpr double kCloseDelay = 0.5;
    static constexpr double kSoundPause = 0.5;

    std::string Title;
    std::string CurrentOpenTab;
    bool CanChnageToggleValue = false;
    bool PlaySoundForCategoryClick = true;

    void onTabButtonClicked(const std::string& tab);
    void OnSelectToggleItem(engine::Toggle* toggleItem);
    void OnSelectAllCategory();
    void onCloseButtonPressed(engine::Object* button);
    void OnBackButtonPressed();
    // Asked by the screen stack before a back step closes this popup: saves, then agrees.
    bool OnBackButton();
    void CheckForSelectAllToggle();

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    Categories* category() const;
    bool allOnInOpenTab() const;
    bool anyOnInOtherSubCategory() const;
    void buildNavigation();
};

#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// "Customize Category": the grid of picture categories a parent can customise, one button
// "btn_<category>" per photo-table category, shown once its pictures are on the device. A tap
// opens "Customize_SubCategory" for that category.
class CustomizeCategory : public engine::Component {
  public:
    struct CustomizeCategoryButtonList {
        engine::Ref<engine::Object> button;
        std::string CategoryName;
    };

    static constexpr double kCloseDelay = 0.5;
    static constexpr double kResetNoticeDelay = 0.5;

    std::vector<CustomizeCategoryButtonList> lstCategoryButton;

    void OnSelectCategory(engine::Object* button);
    void SpawnSubCategoryPopup();
    void onCloseButtonPressed(engine::Object* button);
    void ShowResetDownloadDataPopup();

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void buildNavigation();
};

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// The Worksheets tab: two sub-tabs, worksheets and colouring pages, whose pages hold
// thumbnails that only bounce. A sub-tab opened by a tap plays its staggered entrance; the tab
// shown again shows its remembered sub-page fully, without the entrance.
class Setting_Worksheet : public engine::Component {
  public:
    std::string currentActive = "WorkSheet";
    engine::Ref<engine::Object> tran_WorkSheet, tran_ColoringPage;
    engine::Ref<engine::Object> tran_TopWorkSheet, tran_TopColoringPage;

    void onTopPanelButtonClick(engine::Object* button);
    void onWorkSheetButtonClick(engine::Object* button);

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void openSubTab(const std::string& name, bool withEntrance);
    void closeSubTab(const std::string& name);
    engine::Object* pageOf(const std::string& name) const;
    engine::Object* buttonOf(const std::string& name) const;
};

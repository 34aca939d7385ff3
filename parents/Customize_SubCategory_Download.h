#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Object;
class Toggle;
}  // namespace engine

// "Customize_SubCategory_Download": the pictures of a category that is not on the device yet,
// opened from picture mode's picker, with its download button. Its toggles change only the
// in-memory catalogue, with no rule and no sound; the popup saves nothing.
class Customize_SubCategory_Download : public engine::Component {
  public:
    static constexpr double kCloseDelay = 0.5;

    std::string Title;
    std::string CurrentOpenTab;

    void onTabButtonClicked(const std::string& tab);
    void OnSelectToggleItem(engine::Toggle* toggleItem);
    void onCloseButtonPressed(engine::Object* button);
    void OnDownloadButton();

  protected:
    void awake() override;
    void onDestroy() override;
};

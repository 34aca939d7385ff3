#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Selectable;
}  // namespace engine

// Keyboard navigation of the settings panel on keyboard devices: the controls of the panel in
// the toolkit's order, the first one selected 1.2 s after the panel starts (and after a resume),
// the arrows moving by the toolkit's automatic navigation, the highlight frame following the
// selection. Only controls under the panel are in its list, so nothing of the main menu behind
// it can be reached or pressed.
class SettingsScreennavigation : public engine::Component {
  public:
    static constexpr double kFillDelay = 0.8;
    static constexpr double kSelectDelay = 1.2;

    std::vector<engine::Ref<engine::Selectable>> selectables;
    engine::Ref<engine::Object> settingsscreenContent;
    int PreviousSelectableIndex = 0;

    void fillData();
    void SelectFirstSelectable();

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;

  private:
    // The control the arrows reached last. The list is built at the start, with the home page
    // shown: a control of another tab is not in it, so after a press that gave up the focus
    // there, the next arrow takes the focus back to this control rather than to the list's
    // place (a control of the hidden home page, where the frame could not be seen).
    engine::Ref<engine::Selectable> lastReached_;

    bool keyboard() const;
    static bool shown(const engine::Selectable* s);
    int indexOf(const engine::Object* control) const;
    void schedule();
};

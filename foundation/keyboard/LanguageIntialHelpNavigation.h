#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Selectable;
}

// The keyboard navigator of a first-run help page whose forward button is "btn_nextPage"
// (keyboard mode only). 0.2 s after it starts it collects the controls shown then, leaving out
// the main menu's controls behind the page; the toolkit's own navigation moves the selection
// and this keeps the frame on it. A held arrow re-frames on every other frame: the frame after
// an acting one only resets the hold-off.
class LanguageIntialHelpNavigation : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Selectable>> selectables;
    // The arrow hold-off, as a time since start-up (real seconds).
    double pretime = 0;

    // Appends the controls shown now (the list is not cleared). Also the delayed call
    // "fillData".
    void fillData();
    // Selects the first collected "btn_nextPage" and frames it; none: nothing.
    void SelectFirstSelectable();
    void HandleHotKeySelect();

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;
};

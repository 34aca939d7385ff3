#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Selectable;
}

// Keyboard navigation of the image download screen (keyboard devices only). It fills the
// ExplicitKeyboardNavigation on the same object: the shown download containers A0 … An-1 in
// child order, wired two by two, and the screen's close button X, the control the grid wraps
// to. Rebuilt 0.2 s after the screen starts and after each successful download.
class SelectCategoryDownloadNavigation : public engine::Component {
  public:
    static constexpr double kBuildDelay = 0.2;
    static constexpr double kFocusDelay = 0.6;

    // The neighbours of one control by index into A0 … An-1; kWrap is X.
    static constexpr int kWrap = -1;
    struct Neighbours {
        int up, down, left, right;
        bool operator==(const Neighbours&) const = default;
    };
    // The table for n shown controls: entries 0 … n-1 for the controls, entry n for X.
    static std::vector<Neighbours> neighbourTable(int n);

    bool IsListLoaded = false;

    void DOStartManualNavigation();

  protected:
    void awake() override;

  private:
    void build();
    std::vector<engine::Selectable*> activeDownloadButtons() const;
};

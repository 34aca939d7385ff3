#pragma once

#include "engine/core/Component.h"

namespace engine {

// A surface the UI is drawn on. Only screen-space overlay is supported: a root canvas covers
// the screen. Canvases draw in increasing sorting order; a nested canvas draws with its parent
// canvas unless it overrides the sorting. A disabled canvas draws nothing of its subtree.
class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay = 0 };

    int sortingOrder = 0;
    bool overrideSorting = false;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    bool isRootCanvas() const;
    // The order this canvas draws in: its own when it is a root or overrides the sorting, else
    // that of the canvas it draws with.
    int effectiveSortingOrder() const;
};

}  // namespace engine

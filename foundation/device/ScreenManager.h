#pragma once

#include "engine/core/Math.h"

// Queries of the current screen and its safe area (the part not covered by cut-outs or system
// bars), in pixels with the origin at the bottom left. A screen without area answers the whole
// viewport and an unchanged aspect instead of dividing by zero.
class ScreenManager {
  public:
    static engine::Rect GetSafeArea();
    // The safe area as fractions of the screen (x, y, width, height); logs the area and the
    // fractions as two information lines.
    static engine::Rect GetSafeAreaCameraRect();
    static int GetScreenWidth(bool safeWidth);
    static int GetScreenHeight(bool safeHeight);
    static int GetSafeAreaLeft();
    static int GetSafeAreaRight();
    static int GetSafeAreaTop();
    static int GetSafeAreaBottom();
    // The screen's long ÷ short side divided by the same ratio of the safe area's whole pixels.
    static float GetChangedAspect();
};

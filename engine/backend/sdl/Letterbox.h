#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Screen.h"

namespace engine {

// Where the app's screen sits in the window. The window stands for the device: when the
// orientation the app shows matches the window's shape the screen is the whole window; when it
// does not (the toy phone's portrait lock in a landscape window, or a landscape app in a window
// dragged taller than wide) the screen is the window turned a quarter, scaled to fit and
// centred between black bars. How the design canvas fits the screen is left to the canvas
// scaler, as on a device.
class Letterbox {
  public:
    Letterbox() = default;
    // `windowWidth` × `windowHeight` drawable pixels.
    Letterbox(int windowWidth, int windowHeight, ScreenOrientation shown);

    // The screen in window pixels: x, y of its top-left corner (y down, as the window counts).
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool hasBars() const { return width_ != windowWidth_ || height_ != windowHeight_; }

    // A point in window pixels (y down) as a point on the screen (origin bottom-left, y up).
    Vec2 toScreen(Vec2 windowPixel) const;
    // The inverse: a screen point in window pixels.
    Vec2 toWindow(Vec2 screenPoint) const;

    static bool isPortrait(ScreenOrientation o) {
        return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
    }

  private:
    int windowWidth_ = 0, windowHeight_ = 0;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

}  // namespace engine

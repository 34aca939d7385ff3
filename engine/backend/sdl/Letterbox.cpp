/*
 * Fits the app's screen into the window once, in the constructor; point conversion then only
 * shifts x past the left bar and flips y about the screen's bottom edge.
 */
#include "engine/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(int windowWidth, int windowHeight, ScreenOrientation shown)
    : windowWidth_(std::max(windowWidth, 1)), windowHeight_(std::max(windowHeight, 1)) {
    const int w = windowWidth_, h = windowHeight_;
    const bool windowPortrait = h > w;
    width_ = w;
    height_ = h;
    if (windowPortrait != isPortrait(shown)) {
        // The device turned a quarter: an h × w screen, scaled down to fit w × h.
        const double scale = std::min(double(w) / h, double(h) / w);
        // A portrait app in a 1600 × 900 window: scale is 0.5625, the screen is 506 × 900 and x_
        // becomes 547.
        width_ = std::max(1, int(std::lround(h * scale)));
        height_ = std::max(1, int(std::lround(w * scale)));
    }
    x_ = (w - width_) / 2;
    y_ = (h - height_) / 2;
}

Vec2 Letterbox::toScreen(Vec2 p) const {
    return {p.x - float(x_), float(y_ + height_) - p.y};
}

Vec2 Letterbox::toWindow(Vec2 p) const {
    return {p.x + float(x_), float(y_ + height_) - p.y};
}

}  // namespace engine

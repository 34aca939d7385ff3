#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

// What the UI needs to know about the screen, in pixels with the origin at the bottom left.
// An empty safe area means the whole screen.
struct ScreenMetrics {
    int width = 1920, height = 1080;
    Rect safeArea;
    float dpi = 160;
};

// The screen the UI is laid out on. The window backend sets the size; tests set it directly.
// Registered in engine.services(); without one, layout uses a default ScreenMetrics.
class Screen {
  public:
    Screen() = default;
    explicit Screen(ScreenMetrics metrics) : metrics_(metrics) {}

    const ScreenMetrics& metrics() const { return metrics_; }
    int width() const { return metrics_.width; }
    int height() const { return metrics_.height; }
    Vec2 size() const { return {float(metrics_.width), float(metrics_.height)}; }
    // The part not covered by cut-outs or system bars; the whole screen when none was set.
    Rect safeArea() const;
    float dpi() const { return metrics_.dpi; }

    // Raises onResize when the size changes.
    void setSize(int width, int height);
    void setSafeArea(Rect area) { metrics_.safeArea = area; }
    void setDpi(float dpi) { metrics_.dpi = dpi; }

    // The engine's screen metrics: the registered service's, or the defaults.
    static ScreenMetrics metricsOf(const Engine& engine);

    // Where the screen's top-left corner lies in the window, in window pixels: (0, 0) unless
    // the window shows the screen between bars. Set by the window backend.
    void setWindowOffset(Vec2 topLeft) { windowOffset_ = topLeft; }
    // A screen point (origin bottom left, y up) in window pixels (origin top left, y down), the
    // pixels of a screenshot.
    Vec2 toWindowPixels(Vec2 screenPoint) const {
        return {windowOffset_.x + screenPoint.x,
                windowOffset_.y + float(metrics_.height) - screenPoint.y};
    }
    static Vec2 toWindowPixels(const Engine& engine, Vec2 screenPoint);

    Event<> onResize;

  private:
    ScreenMetrics metrics_;
    Vec2 windowOffset_;

    // --- Requests to the platform beyond layout: orientation and automatic rotation, the sleep
    // time-out, the frame rate and the cursor. The window backend applies them; each request is
    // also written to calls(), so that tests can read what the app asked for. ---
  public:
    enum class ScreenOrientation {
        Portrait = 1,
        PortraitUpsideDown = 2,
        LandscapeLeft = 3,
        LandscapeRight = 4,
        AutoRotation = 5,
    };
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    struct Resolution {
        int width = 0, height = 0, refreshRate = 60;
    };

    static const char* orientationName(ScreenOrientation o) {
        switch (o) {
            case ScreenOrientation::Portrait:
                return "Portrait";
            case ScreenOrientation::PortraitUpsideDown:
                return "PortraitUpsideDown";
            case ScreenOrientation::LandscapeLeft:
                return "LandscapeLeft";
            case ScreenOrientation::LandscapeRight:
                return "LandscapeRight";
            case ScreenOrientation::AutoRotation:
                return "AutoRotation";
        }
        return "Unknown";
    }

    // The requested orientation: a fixed one, or AutoRotation (follow the device among the
    // orientations allowed below).
    ScreenOrientation orientation() const { return requested_; }
    void setOrientation(ScreenOrientation o) {
        requested_ = o;
        record(std::string("orientation ") + orientationName(o));
        updateShown();
    }
    bool autorotateToPortrait() const { return allowed_[0]; }
    bool autorotateToPortraitUpsideDown() const { return allowed_[1]; }
    bool autorotateToLandscapeLeft() const { return allowed_[2]; }
    bool autorotateToLandscapeRight() const { return allowed_[3]; }
    void setAutorotateToPortrait(bool on) { setAllowed(0, on, "autorotateToPortrait"); }
    void setAutorotateToPortraitUpsideDown(bool on) {
        setAllowed(1, on, "autorotateToPortraitUpsideDown");
    }
    void setAutorotateToLandscapeLeft(bool on) { setAllowed(2, on, "autorotateToLandscapeLeft"); }
    void setAutorotateToLandscapeRight(bool on) { setAllowed(3, on, "autorotateToLandscapeRight"); }
    // How the device is held (the backend or a test sets it); under AutoRotation the screen
    // follows it when that orientation is allowed.
    ScreenOrientation deviceOrientation() const { return device_; }
    void setDeviceOrientation(ScreenOrientation o) {
        if (o == ScreenOrientation::AutoRotation) return;
        device_ = o;
        updateShown();
    }
    // The orientation the screen shows now.
    ScreenOrientation currentOrientation() const { return shown_; }
    Event<ScreenOrientation> onOrientationChange;

    // Seconds without input before the screen dims, or NeverSleep / SystemSetting.
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int value) {
        sleepTimeout_ = value;
        record("sleepTimeout " + std::to_string(value));
    }
    // Frames a second the app asks for; -1 is the platform's default.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) {
        targetFrameRate_ = fps;
        record("targetFrameRate " + std::to_string(fps));
    }
    // The pointer's picture (a sprite resource path; empty for the system arrow) and the
    // point of it that clicks, in its pixels from the top left.
    void setCursor(std::string spritePath, Vec2 hotspot = {}) {
        record("cursor " + (spritePath.empty() ? std::string("(system)") : spritePath) + " " +
               std::to_string(static_cast<int>(hotspot.x)) + "," +
               std::to_string(static_cast<int>(hotspot.y)));
        cursorSprite_ = std::move(spritePath);
        cursorHotspot_ = hotspot;
    }
    const std::string& cursorSprite() const { return cursorSprite_; }
    Vec2 cursorHotspot() const { return cursorHotspot_; }

    Resolution currentResolution() const { return {metrics_.width, metrics_.height, refreshRate_}; }
    void setRefreshRate(int hz) { refreshRate_ = hz > 0 ? hz : 60; }

    // Every request above in the order made, e.g. "orientation LandscapeLeft",
    // "autorotateToPortrait false", "sleepTimeout -1", "targetFrameRate 60".
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

  private:
    void record(std::string call) { calls_.push_back(std::move(call)); }
    void setAllowed(int i, bool on, const char* name) {
        allowed_[i] = on;
        record(std::string(name) + (on ? " true" : " false"));
        updateShown();
    }
    bool isAllowed(ScreenOrientation o) const {
        const int i = static_cast<int>(o) - 1;
        return i >= 0 && i < 4 && allowed_[i];
    }
    void updateShown() {
        ScreenOrientation next = shown_;
        if (requested_ != ScreenOrientation::AutoRotation) {
            next = requested_;
        } else if (isAllowed(device_)) {
            next = device_;
        } else if (!isAllowed(shown_)) {
            // The device is held a way that is not allowed: the first allowed way is shown.
            for (auto o : {ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight,
                           ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown})
                if (isAllowed(o)) {
                    next = o;
                    break;
                }
        }
        if (next == shown_) return;
        shown_ = next;
        onOrientationChange.raise(next);
    }

    ScreenOrientation requested_ = ScreenOrientation::LandscapeLeft;
    ScreenOrientation device_ = ScreenOrientation::LandscapeLeft;
    ScreenOrientation shown_ = ScreenOrientation::LandscapeLeft;
    bool allowed_[4] = {true, true, true, true};  // Portrait, upside down, left, right
    int sleepTimeout_ = SystemSetting;
    int targetFrameRate_ = -1;
    std::string cursorSprite_;
    Vec2 cursorHotspot_;
    int refreshRate_ = 60;
    std::vector<std::string> calls_;
};

using ScreenOrientation = Screen::ScreenOrientation;

}  // namespace engine

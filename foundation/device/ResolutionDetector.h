#pragma once

#include <optional>

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/device/ScreenType.h"
#include "foundation/screens/Singleton.h"

namespace engine {
class Object;
}

// The screen's aspect ratio (every frame) and aspect class, and one resolution check 0.2 s
// after start that announces a changed size. A window of zero width or height (minimised, or
// not yet laid out) is never measured: the last valid size stands, so no ratio divides by zero.
class ResolutionDetector : public Singleton<ResolutionDetector> {
  public:
    // Width ÷ height of the screen in pixels.
    float AspectRatio = 1.5f;
    ScreenType screenType = ScreenType::Tall;
    engine::Vec2 currentResolution;
    engine::Vec2 detectedResoltion;

    // Raised with the new width and height when the check finds a changed size.
    static engine::ClassWide<engine::Event<float, float>> OnResolutionChangedEvent;

    // The pause screen: kept for the stage data; nothing opens it.
    bool GamePauseEnable = false;
    engine::Ref<engine::Object> GamePause;
    engine::Ref<engine::Object> mainCanvas;

    // Tall up to 1.5, Normal up to 1.6, Wide above (upper bounds inclusive).
    static ScreenType screenTypeFor(float aspectRatio);

    void CalculateAspectRation();
    void CheckResolution();
    void CheckForPauseGame();
    void ResumeGame();

    // The screen size in pixels, or the last valid one while the screen has no area; none
    // when it never had one.
    std::optional<engine::Vec2> screenSize();

  protected:
    void serviceAwake() override;
    void start() override;
    void update() override;

  private:
    std::optional<engine::Vec2> lastValidSize_;
};

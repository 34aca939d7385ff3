#pragma once

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Screen.h"
#include "foundation/screens/Singleton.h"

namespace engine {
class CanvasScaler;
}

// The app's orientation: landscape from creation on, portrait only while the toy phone is up
// (the book transition asks for the locks). Keyboard devices are never locked. Also tells tall
// (height ÷ width below 0.52) and nearly square (above 0.7) screens apart at start.
class OrientationDetector : public Singleton<OrientationDetector> {
  public:
    engine::ScreenOrientation currentOrientation = engine::ScreenOrientation::LandscapeLeft;
    engine::ScreenOrientation orientation = engine::ScreenOrientation::LandscapeLeft;
    bool isOrientationLocked = false;
    bool isHardLocked = false;
    bool isTallDevice = false;
    bool isNexusDevice = false;
    // The main canvas's scaler (stage data); its reference size turns with the screen.
    engine::Ref<engine::CanvasScaler> getMainCanvasScaler;

    // The main canvas's reference size in landscape; 0 until CanvasAutoScalar sets it.
    static engine::ClassWide<float> referenceWidth;
    static engine::ClassWide<float> referenceHeight;
    // Raised by each lock with the orientation it applied.
    static engine::ClassWide<engine::Event<engine::ScreenOrientation>> OnOrientationChanged;

    void LockOrientationToLandscape(bool doHardLock, engine::ScreenOrientation current);
    void LockOrientationToPortrait(bool doHardLock, engine::ScreenOrientation current);
    void checkedOrientation();

  protected:
    void serviceAwake() override;
    void start() override;

  private:
    bool isKeyboardDevice();
    // The platform's screen; none in an engine without one (nothing is requested then).
    engine::Screen* screen();
    void turnCanvas(bool portrait);
};

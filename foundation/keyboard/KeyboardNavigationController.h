#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "foundation/screens/Singleton.h"

namespace engine {
class Object;
}

// Keyboard mode (Chromebooks) and the one highlight frame that every keyboard-navigable screen
// moves onto its selected control. Keyboard mode is the device feature
// "org.chromium.arc.device_management", decided once in the creation step and only read
// afterwards, so this service must be created before anything that reads the flag in its own
// creation step (in the main stage it sits right below LocaleManager).
//
// The frame is either idle (a hidden child of `canvas`) or placed (a shown child of the one
// control it frames, 5 % larger than it). It must take no pointer hits: the event system clears
// a selection that lies under a blocking target drawn above it, so a frame that took hits
// would clear the selection it frames. Whoever hides or destroys a carrier puts the frame back
// first; when a carrier is destroyed with it anyway, the next placement makes a new frame.
//
// On keyboard devices it also polls the connection (first after 4 s, then every 15 s), shows
// the no-connection indicator `wifiObject` while offline and closes the no-connection popup
// when the connection returns.
//
// Stage data:
//   <KeyboardNavigationController HighlightImage="UICanvas/HighlightCanvas/HighlightImage"
//       canvas="UICanvas/HighlightCanvas" EventSystem="EventSystem"
//       defaultCursor="Sprites/Keyboard/DefaultCursor" clickCursor="Sprites/Keyboard/ClickCursor"
//       wifiObject="UICanvas/MainScreen/btn-Wifi"/>
class KeyboardNavigationController : public Singleton<KeyboardNavigationController> {
  public:
    // The device feature of keyboard devices.
    static constexpr const char* kKeyboardDeviceFeature = "org.chromium.arc.device_management";
    // The Chromebook return key: every keyboard handler that submits on Return (13) or keypad
    // Enter (271) also submits on this one.
    static constexpr engine::KeyCode ChromReturn = engine::KeyCode::LineFeed;

    // Keyboard mode; false until the service's creation step, never changed afterwards.
    static engine::ClassWide<bool> isKeyBoardNavigation;

    // The keyboard help popup of this launch is still due (cleared when it starts).
    bool isKeyBoardHelpShowingOnLaunch = true;
    // The frame: an image object that takes no pointer hits; hidden while idle.
    engine::Ref<engine::Object> HighlightImage;
    // The idle parent of the frame.
    engine::Ref<engine::Object> canvas;
    // The object that carries the event system.
    engine::Ref<engine::Object> EventSystem;
    // The mouse-cursor pictures (sprite paths).
    std::string defaultCursor;
    std::string clickCursor;
    // The no-connection indicator; its first child is the indicator's icon.
    engine::Ref<engine::Object> wifiObject;
    // The connection state seen by the last poll; the first poll compares with "online".
    bool storelastStatus = true;

    // The device test: the system feature of keyboard devices. No device service: false.
    bool isChromeBook();

    // Puts the frame on `SelectedObject`. Nothing outside keyboard mode or without an object.
    void SetHighlightImageForSelectedUI(engine::Object* SelectedObject);
    // The geometry of a placement: centred on the object, 5 % larger than its rect, no
    // rotation, scale (1, 1, 1) except for a few named controls.
    void SetImageRectForHover(engine::Object* HighlightImageRect, engine::Object* SelectedObject);
    // Puts the frame back under `canvas` and hides it. Nothing outside keyboard mode, and
    // nothing when it is idle already.
    void ResetHighlightImageProperties();

    void setDefaultCursor();
    void setClickCursor();
    // Switches the event system's own navigation events (arrow moves, submit, cancel).
    void setnavigationEventOnOff(bool val);

    // One connection poll (the repeating call "CheckInternetConnection").
    void CheckInternetConnection();
    // Hides the no-connection indicator (the delayed call "DisableWifiButton").
    void DisableWifiButton();

    // The frame now placed or idle; made again under `canvas` when it was lost with a carrier.
    engine::Object* highlightFrame();

  protected:
    void serviceAwake() override;
    void start() override;

  private:
    void setCursor(const std::string& sprite);
    void fillScreenStackHooks();

    // What a lost frame is made again from: the first frame's picture and tint.
    std::string frameSprite_;
    engine::Color frameColor_{1, 1, 1, 1};
    bool frameRemembered_ = false;
};

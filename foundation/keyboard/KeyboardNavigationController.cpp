#include "foundation/keyboard/KeyboardNavigationController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/services/DeviceProfile.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "foundation/screens/StackManager.h"

namespace {

constexpr const char* kCheckInternetConnection = "CheckInternetConnection";
constexpr const char* kDisableWifiButton = "DisableWifiButton";
constexpr const char* kNoInternetPopup = "NoInternetConnectionErrorPopup";

// The poll: first 4 s after start, then every 15 s; the indicator goes 3 s after the
// connection is back.
constexpr double kFirstPoll = 4.0;
constexpr double kPollPeriod = 15.0;
constexpr double kHideIndicatorDelay = 3.0;
constexpr double kPopupCloseInputLock = 0.5;

// The frame is this much larger than the control it frames.
constexpr float kFrameGrowth = 1.05f;

// Controls whose frame is drawn squashed, by their exact object name.
engine::Vec3 frameScaleFor(const std::string& name) {
    if (name == "tab_ParentApps") return {1.3f, 1.0f, 0.0f};
    if (name == "VideoWatch" || name == "RateUS") return {0.95f, 0.8f, 0.0f};
    return {1, 1, 1};
}

}  // namespace

engine::ClassWide<bool> KeyboardNavigationController::isKeyBoardNavigation{false};

void KeyboardNavigationController::serviceAwake() {
    // A creation step of its own: the object keeps its name.
    bindMethod(kCheckInternetConnection, [this] { CheckInternetConnection(); });
    bindMethod(kDisableWifiButton, [this] { DisableWifiButton(); });

    isKeyBoardNavigation = isChromeBook();
    fillScreenStackHooks();
    if (!isKeyBoardNavigation) {
        engine::Object* holder = EventSystem.get();
        if (auto* events = holder ? holder->getComponent<engine::EventSystem>() : nullptr)
            events->sendNavigationEvents = false;
    }
    if (engine::Object* indicator = wifiObject.get()) indicator->setActive(false);
    if (isKeyBoardNavigation) invokeRepeating(kCheckInternetConnection, kFirstPoll, kPollPeriod);
    setDefaultCursor();
}

void KeyboardNavigationController::start() {
    // The platform's input module needed a force-active option here for keys to reach the UI
    // without a pointer; the engine's event system reads the keyboard in every mode.
}

void KeyboardNavigationController::fillScreenStackHooks() {
    ScreenStackHooks& hooks = ScreenStackHooks::of(engine());
    hooks.isKeyBoardNavigation = [] { return isKeyBoardNavigation.get(); };
    hooks.resetHighlightImageProperties = [] {
        if (KeyboardNavigationController* keyboard = cached())
            keyboard->ResetHighlightImageProperties();
    };
}

bool KeyboardNavigationController::isChromeBook() {
    const auto* device = engine().service<engine::DeviceProfile>();
    return device && device->hasSystemFeature(kKeyboardDeviceFeature);
}

// ---- the frame ----

namespace {
// The frame lies over the control it marks: a control that lays out its own children (a label
// and a name stacked in a button) must neither move it nor give it a place among them, which
// would also leave the group's anchors on it for the next control.
void keepOutOfLayouts(engine::Object* frame) {
    auto* element = frame->getComponent<engine::LayoutElement>();
    if (!element) element = frame->addComponent<engine::LayoutElement>();
    element->ignoreLayout = true;
}
}  // namespace

engine::Object* KeyboardNavigationController::highlightFrame() {
    if (engine::Object* frame = HighlightImage.get()) {
        if (!frameRemembered_) {
            if (auto* image = frame->getComponent<engine::Image>()) {
                frameSprite_ = image->spritePath;
                frameColor_ = image->color;
            }
            keepOutOfLayouts(frame);
            frameRemembered_ = true;
        }
        return frame;
    }
    // Its carrier was destroyed while the frame was on it: a new, idle one.
    if (!frameRemembered_) return nullptr;
    engine::Object* frame = engine().stage().createObject("HighlightImage", canvas.get());
    frame->transform().isRect = true;
    auto* image = frame->addComponent<engine::Image>();
    image->spritePath = frameSprite_;
    image->color = frameColor_;
    image->raycastTarget = false;
    keepOutOfLayouts(frame);
    frame->setActive(false);
    HighlightImage = engine::Ref<engine::Object>(frame);
    return frame;
}

void KeyboardNavigationController::SetHighlightImageForSelectedUI(engine::Object* SelectedObject) {
    if (!isKeyBoardNavigation || !SelectedObject || SelectedObject->isDestroyed()) return;
    engine::Object* frame = highlightFrame();
    if (!frame) return;
    frame->setActive(true);
    frame->setParent(SelectedObject);
    frame->setAsLastSibling();  // drawn over the control
    SetImageRectForHover(frame, SelectedObject);
}

void KeyboardNavigationController::SetImageRectForHover(engine::Object* HighlightImageRect,
                                                        engine::Object* SelectedObject) {
    if (!HighlightImageRect || !SelectedObject) return;
    engine::Transform& t = HighlightImageRect->transform();
    t.isRect = true;
    t.anchoredPosition = {0, 0};
    t.localPosition = {0, 0, 0};
    // The frame's size is the selected object's own size times 1.05, whatever its anchors.
    const engine::Rect own = engine::localRect(SelectedObject);
    const engine::Vec2 stretch{t.anchorMax.x - t.anchorMin.x, t.anchorMax.y - t.anchorMin.y};
    t.sizeDelta = {own.width * kFrameGrowth - stretch.x * own.width,
                   own.height * kFrameGrowth - stretch.y * own.height};
    t.localEulerAngles = {0, 0, 0};  // the rotation whose components are all 0: none
    t.localScale = frameScaleFor(SelectedObject->name());
}

void KeyboardNavigationController::ResetHighlightImageProperties() {
    if (!isKeyBoardNavigation) return;
    engine::Object* frame = HighlightImage.get();
    if (!frame || frame->parent() == canvas.get()) return;
    frame->setParent(canvas.get());
    frame->setActive(false);
}

// ---- cursor and navigation events ----

void KeyboardNavigationController::setCursor(const std::string& sprite) {
    if (auto* screen = engine().service<engine::Screen>()) screen->setCursor(sprite, {0, 0});
}

void KeyboardNavigationController::setDefaultCursor() {
    setCursor(defaultCursor);
}

void KeyboardNavigationController::setClickCursor() {
    setCursor(clickCursor);
}

void KeyboardNavigationController::setnavigationEventOnOff(bool val) {
    engine::Object* holder = EventSystem.get();
    if (auto* events = holder ? holder->getComponent<engine::EventSystem>() : nullptr)
        events->sendNavigationEvents = val;
}

// ---- the connection poll ----

void KeyboardNavigationController::CheckInternetConnection() {
    StackManager* stack = StackManager::Instance();
    const bool online = stack->isInternetAvailable();
    if (online == storelastStatus) return;
    storelastStatus = online;
    engine::Object* indicator = wifiObject.get();
    engine::Object* icon = indicator && indicator->childCount() > 0 ? indicator->child(0) : nullptr;
    if (online) {
        // Also matches the portrait form of the popup.
        if (stack->GetPeekScreenName().find(kNoInternetPopup) != std::string::npos) {
            InputController::Instance()->DisableInputForDelay(kPopupCloseInputLock);
            stack->OnBackButtonPressed(true);
        }
        if (icon) icon->setActive(false);
        invoke(kDisableWifiButton, kHideIndicatorDelay);
    } else {
        cancelInvoke(kDisableWifiButton);
        if (icon) icon->setActive(true);
        if (indicator) indicator->setActive(true);
    }
}

void KeyboardNavigationController::DisableWifiButton() {
    if (engine::Object* indicator = wifiObject.get()) indicator->setActive(false);
}

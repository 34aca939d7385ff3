/*
 * Rearranges the toy phone once, shortly after start, when keyboard navigation is in use. `start`
 * schedules the layout under the name that `awake` bound, so the binding must come first. The
 * phone's scale is derived from the main canvas, and its overlay is moved out of the scaled body.
 */
#include "modes/phone/PotraintPhoneModeSetForDesktop.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectLayout.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "shell/GameUIController.h"

namespace {
constexpr const char* kSetLayout = "setLayout";
constexpr float kDesignHeight = 640;
}  // namespace

void PotraintPhoneModeSetForDesktop::awake() {
    bindMethod(kSetLayout, [this] { setLayout(); });
}

void PotraintPhoneModeSetForDesktop::start() {
    if (KeyboardNavigationController::isKeyBoardNavigation.get()) invoke(kSetLayout, kLayoutDelay);
}

// A missing controller, canvas or scaler yields the design height, which makes the ratio in
// `setLayout` 1.
float PotraintPhoneModeSetForDesktop::referenceHeight() const {
    GameUIController* ui = GameUIController::Instance();
    engine::Object* canvas = ui ? ui->UICanvas.get() : nullptr;
    auto* scaler = canvas ? canvas->getComponent<engine::CanvasScaler>() : nullptr;
    return scaler ? scaler->referenceResolution.y : kDesignHeight;
}

void PotraintPhoneModeSetForDesktop::setLayout() {
    if (engine::Object* top = TopPanel.get()) {
        engine::setOffsetMin(top, {-105, 0});
        engine::setOffsetMax(top, {105, 0});
        if (engine::Object* network = top->find("Img-Network"))
            network->transform().anchoredPosition = {-200, -20};
        if (engine::Object* battery = top->find("Img-Battery"))
            battery->transform().anchoredPosition = {-20, -50};
    }
    engine::Transform& body = transform();
    body.anchorMin = body.anchorMax = {0.5f, 0.5f};
    body.anchoredPosition = {0.5f, 0.5f};
    body.sizeDelta = {640, 1136};
    // A reference height of 640 gives 0.57, and 1280 gives 1.14, so the phone keeps its share of
    // the canvas height.
    const float s = referenceHeight() / kDesignHeight * kPhoneScale;
    body.localScale = {s, s, 0};
    if (engine::Object* overlay = loadingScreenObject.get()) {
        // The new parent is set before scale and offsets, because the offsets are to hold against
        // that parent and not against the scaled body.
        overlay->setParent(object()->parent());
        overlay->transform().localScale = {1, 1, 1};
        engine::setOffsetMin(overlay, {-5, -5});
        engine::setOffsetMax(overlay, {5, 5});
    }
}

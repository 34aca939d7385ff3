/*
 * Moves the close control for the toy phone and puts it back afterwards. The first enabling stores
 * the stage's offsets and position, every enabling in "PhoneMode" derives the placement from those
 * stored values, and disabling writes them back, so repeated showings do not add up.
 */
#include "shell/GamePlayClose_ModeWise.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "shell/GameUIController.h"

namespace {

// The toy phone's placement, in canvas units.
constexpr float kPhoneRightInset = -22;
constexpr float kPhoneDownWide = -70;  // screens wider than 2:1
constexpr float kPhoneDown = -45;
constexpr float kPhoneScale = 0.85f;

}  // namespace

void GamePlayClose_ModeWise::awake() {
    if (!thisRectTransform) thisRectTransform = engine::Ref<engine::Object>(object());
    const engine::ScreenMetrics m = engine::Screen::metricsOf(engine());
    // A window without area yet keeps the default ratio instead of dividing by zero.
    if (m.width > 0 && m.height > 0) AspectRatio = float(m.width) / float(m.height);
}

void GamePlayClose_ModeWise::onEnable() {
    engine::Object* rect = thisRectTransform.get();
    if (!rect) return;
    // Taken once, before the phone placement below can change the rectangle.
    if (!isGetValueFirsttime) {
        rectOffsetMin = engine::offsetMin(rect);
        rectOffsetMax = engine::offsetMax(rect);
        rectAnchoredPosition = rect->transform().anchoredPosition;
        isGetValueFirsttime = true;
    }
    if (GameUIController::Instance()->gameModeName != "PhoneMode") return;
    engine::setOffsetMin(rect, {0, rectOffsetMin.y});
    engine::setOffsetMax(rect, {kPhoneRightInset, rectOffsetMax.y});
    // Written after the offsets so that this position has the last word. A 2400 x 1080 screen
    // (2.22) gives -70, 1920 x 1080 (1.78) gives -45, and exactly 2 also gives -45.
    rect->transform().anchoredPosition = {rectAnchoredPosition.x,
                                          AspectRatio > 2 ? kPhoneDownWide : kPhoneDown};
    rect->transform().localScale = {kPhoneScale, kPhoneScale, kPhoneScale};
}

void GamePlayClose_ModeWise::onDisable() {
    engine::Object* rect = thisRectTransform.get();
    // Without stored values the restore would write offsets that never came from the stage.
    if (!rect || !isGetValueFirsttime) return;
    engine::setOffsetMin(rect, rectOffsetMin);
    engine::setOffsetMax(rect, rectOffsetMax);
    rect->transform().anchoredPosition = rectAnchoredPosition;
    rect->transform().localScale = {1, 1, 1};
}

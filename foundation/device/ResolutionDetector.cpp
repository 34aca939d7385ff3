/*
 * Classes the screen's aspect at wake, takes the size at start as the baseline and compares with
 * it once the check delay has passed. A changed size replaces the baseline and renews the aspect
 * class before the event is raised, so listeners can read both. The pause screen's creation and
 * removal work apart from this.
 */
#include "foundation/device/ResolutionDetector.h"

#include "engine/core/Engine.h"
#include "engine/ui/Screen.h"

engine::ClassWide<engine::Event<float, float>> ResolutionDetector::OnResolutionChangedEvent;

namespace {
constexpr const char* kCheckResolution = "CheckResolution";
constexpr double kCheckDelay = 0.2;
}  // namespace

ScreenType ResolutionDetector::screenTypeFor(float aspectRatio) {
    // 1024 × 768 (1.33) is Tall, 1280 × 800 (1.6) Normal, 1136 × 640 (1.775) Wide. Tall here means
    // a low width ÷ height, whereas OrientationDetector sets isTallDevice for a high one.
    if (aspectRatio <= 1.5f) return ScreenType::Tall;
    if (aspectRatio <= 1.6f) return ScreenType::Normal;
    return ScreenType::Wide;
}

std::optional<engine::Vec2> ResolutionDetector::screenSize() {
    const engine::ScreenMetrics m = engine::Screen::metricsOf(engine());
    if (m.width > 0 && m.height > 0) lastValidSize_ = engine::Vec2{float(m.width), float(m.height)};
    return lastValidSize_;
}

void ResolutionDetector::serviceAwake() {
    nameAfterService();
    CalculateAspectRation();
}

void ResolutionDetector::start() {
    if (auto size = screenSize()) currentResolution = detectedResoltion = *size;
    // The delayed call finds the method by this name, so it is bound first.
    bindMethod(kCheckResolution, [this] { CheckResolution(); });
    invoke(kCheckResolution, kCheckDelay);
}

void ResolutionDetector::update() {
    // Only the ratio is renewed here; screenType keeps its value until CalculateAspectRation runs
    // again.
    if (auto size = screenSize()) AspectRatio = size->x / size->y;
}

void ResolutionDetector::CalculateAspectRation() {
    auto size = screenSize();
    if (!size) return;
    AspectRatio = size->x / size->y;
    screenType = screenTypeFor(AspectRatio);
}

void ResolutionDetector::CheckResolution() {
    auto size = screenSize();
    if (!size) return;
    detectedResoltion = *size;
    if (detectedResoltion.x == currentResolution.x && detectedResoltion.y == currentResolution.y)
        return;
    currentResolution = detectedResoltion;
    CalculateAspectRation();
    OnResolutionChangedEvent->raise(currentResolution.x, currentResolution.y);
}

void ResolutionDetector::CheckForPauseGame() {
    if (GamePauseEnable) return;
    auto made = engine().templates().instantiate("Prefabs/UIScreens/GamePause", mainCanvas.get());
    if (!made) return;  // logged by the template loader
    engine::Object* pause = *made;
    pause->setName("GamePause");
    pause->transform().localScale = {1, 1, 1};
    pause->transform().localPosition = {0, 0, 0};
    pause->transform().sizeDelta = {0, 0};
    GamePause = pause;
    // Set only once the screen exists, so a failed load can be tried again.
    GamePauseEnable = true;
}

void ResolutionDetector::ResumeGame() {
    if (engine::Object* pause = GamePause.get()) engine::Object::destroy(pause);
    GamePause.reset();
    GamePauseEnable = false;
    // Runs even when no pause screen was open, and replaces whatever time scale was set.
    engine().clock().setTimeScale(1);
}

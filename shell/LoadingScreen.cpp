/*
 * Runs the launch intro as a chain of coroutines and player notifications. Start chooses and plays
 * a clip, the player's start notification sets off the percentage bar, and whichever of clip end,
 * bar end, error or watchdog comes first requests the main stage. Two flags keep the bar and the
 * clip's end from acting twice. Preferences carry the outcome to later launches: the clip's turn,
 * and whether the intro is shown at all.
 */
#include "shell/LoadingScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kWatchdog = "MainStageWatchdog";
constexpr const char* kStart1 = "Start_1";
constexpr const char* kBarFill = "BarFill";

constexpr double kChooseDelay = 0.2;
constexpr double kBarShowDelay = 0.6;
constexpr double kBarFirstStepDelay = 0.05;
constexpr double kBarFullHold = 3.0;
constexpr double kCountStep = 0.007;

}  // namespace

LoadingScreen::BarPlan LoadingScreen::planBar(engine::Random& random) {
    BarPlan plan;
    plan.steps = random.range(9, 15);
    // With 12 steps the slice is 8, so the marks fall in 0 to 7, 8 to 15 and so on up to 88 to 95.
    // The ranges do not overlap, which keeps the marks strictly ascending. Even 14 steps leave a
    // slice of 7, so no range is empty.
    const int slice = 100 / plan.steps;
    for (int j = 0; j < plan.steps; ++j)
        plan.marks.push_back(random.range(j * slice, (j + 1) * slice));
    return plan;
}

int LoadingScreen::nextClipIndex(int lastDisplayed) {
    return lastDisplayed == 0 ? 1 : 0;
}

void LoadingScreen::awake() {
    // Settled on awake because onEnable joins the events of the player found here; without them
    // only the watchdog would end the launch.
    if (!thisVideoplayer) {
        engine::VideoPlayer* own = object()->getComponent<engine::VideoPlayer>();
        if (!own) {
            own = object()->addComponent<engine::VideoPlayer>();
            own->playOnAwake = false;  // the launch chooses the clip first
        }
        thisVideoplayer = own;
    }
    bindMethod(kWatchdog, [this] {
        // requestMainStage cancels a pending watchdog, but an error during the short wait in Start
        // can come before the watchdog is armed. This check makes such a late call do nothing.
        if (mainStageRequested_) return;
        engine::Log::error(
            "The intro clip neither ended nor failed in time; loading the main stage");
        requestMainStage();
    });
}

void LoadingScreen::onEnable() {
    engine::VideoPlayer* player = thisVideoplayer.get();
    if (!player) return;
    player->loopPointReached.join([this] { OnVideoPlayFinished(); }, this);
    player->started.join([this] { onVideoStarted(); }, this);
    player->errorReceived.join(
        [this](const std::string& message) { OnVideoErrorReceived(message); }, this);
}

void LoadingScreen::onDisable() {
    if (engine::VideoPlayer* player = thisVideoplayer.get()) {
        // Undoes the joins of onEnable, with this object as the key. Without it, disabling and
        // enabling again would deliver each notification twice.
        player->loopPointReached.leaveAll(this);
        player->started.leaveAll(this);
        player->errorReceived.leaveAll(this);
    }
}

void LoadingScreen::start() {
    startCoroutine(Start());
}

engine::Co LoadingScreen::Start() {
    auto* prefs = engine().service<engine::Preferences>();
    if (!prefs) {
        engine::Log::error("LoadingScreen: no preferences; the intro is skipped");
        requestMainStage();
        co_return;
    }
    // A missing key counts as 1, so a new installation shows the intro. This class writes only 0
    // to the key, after a playback error or a clip that outlasts the bar, and never sets it back.
    if (prefs->getInt(kIsShowCharIntroOnLaunch, 1) != 1) {
        requestMainStage();
        co_return;
    }
    // The new index is stored before the clip is loaded, so a run that ends early still passes the
    // turn to the other clip.
    const int index = nextClipIndex(prefs->getInt(kLastDisplayCharacterSplashAnimation, -1));
    (void)prefs->setInt(kLastDisplayCharacterSplashAnimation, index);
    engine::VideoPlayer* player = thisVideoplayer.get();
    if (player) player->setClip(loadClip(index));
    showPicture(index);
    // The bar is moved while still hidden; BarFill shows it only after the clip has started, so no
    // jump is seen.
    if (index == 1)
        if (engine::Image* fill = PercentageFill.get())
            if (engine::Object* bar = fill->object()->parent())
                bar->transform().anchoredPosition = {kClip1BarX, kClip1BarY};

    co_await engine::waitForSeconds(kChooseDelay);
    // The player is looked up again because it may have gone during the wait. For an 8 s clip the
    // watchdog is due 13 s after this, later than the bar's own request at about 11.65 s.
    if (engine::VideoPlayer* now = thisVideoplayer.get()) now->play();
    // A clip that never starts, or starts and never ends, must not keep a child waiting.
    invoke(kWatchdog, clipLength() + kWatchdogMargin);
}

std::shared_ptr<const engine::VideoClip> LoadingScreen::loadClip(int index) {
    // The index is 0 or 1, but the list comes from the stage settings and may be shorter.
    if (index < 0 || index >= static_cast<int>(lstCurrentDisplayVideo.size())) {
        engine::Log::error("LoadingScreen: no intro clip " + std::to_string(index));
        return nullptr;
    }
    const std::string& path = lstCurrentDisplayVideo[index];
    auto* resources = engine().service<engine::Resources>();
    if (!resources) return nullptr;
    // A file that does not read or parse was logged where it failed.
    auto clip = engine::VideoClip::load(*resources, path);
    return clip ? *clip : nullptr;
}

void LoadingScreen::showPicture(int index) {
    engine::Image* screen = imgVideoScreen.get();
    if (!screen || index < 0 || index >= static_cast<int>(lstCurrentDisplayPicture.size())) return;
    screen->spritePath = lstCurrentDisplayPicture[index];
    screen->sprite = nullptr;  // drawn from the path
}

double LoadingScreen::clipLength() const {
    engine::VideoPlayer* player = thisVideoplayer.get();
    const double length = player ? player->length() : 0;
    // The result is above zero in either case, so the bar's step time is too. The length is read
    // on each call, so the watchdog and the bar can get different values.
    return length > 0 ? length : kFallbackClipLength;
}

void LoadingScreen::requestMainStage() {
    if (mainStageRequested_) return;
    // Set before the coroutine starts, so another notification during the frame of waiting returns
    // at the check above.
    mainStageRequested_ = true;
    cancelInvoke(kWatchdog);
    startCoroutine(kStart1, Start_1());
}

engine::Co LoadingScreen::Start_1() {
    // Asked from within a frame, the load replaces the launch stage once that frame is over, so
    // no component here is freed under its own call; the wait makes sure of a frame.
    co_await engine::nextFrame();
    engine().loadStage(kMainStage);
}

// ---- the player's notifications ----

void LoadingScreen::onVideoStarted() {
    // A repeated start notification must not send the bar back to 0%.
    if (isStartCalled) return;
    isStartCalled = true;
    stopCoroutine(kBarFill);
    startCoroutine(kBarFill, BarFill());
}

void LoadingScreen::OnVideoPlayFinished() {
    if (!isCallCompletedVideo) requestMainStage();
    // Tells a bar still in its final hold that the clip did end, so that it does not switch the
    // intro off for later launches.
    isCallCompletedVideo = true;
}

void LoadingScreen::OnVideoErrorReceived(const std::string& message) {
    // The player has logged what failed. The error is remembered even when the main stage is
    // already on its way: later launches skip the intro and the video screens know the device
    // cannot play.
    if (auto* prefs = engine().service<engine::Preferences>()) {
        (void)prefs->setInt(kIsShowCharIntroOnLaunch, 0);
        (void)prefs->setInt(kIsDeviceSupportVideo, 0);
    }
    // The request comes before the stop, so a notification raised by stopping finds the guard
    // already set.
    requestMainStage();
    if (engine::VideoPlayer* player = thisVideoplayer.get()) player->stop();
}

// ---- the bar ----

void LoadingScreen::setPercentage(int percent) {
    if (engine::Text* text = txtPercentage.get()) text->text = std::to_string(percent) + "%";
    // Dividing by a float keeps the fraction: 37 fills 0.37 of the bar, where whole numbers would
    // give 0.
    if (engine::Image* fill = PercentageFill.get()) fill->setFillAmount(percent / 100.0f);
}

engine::Co LoadingScreen::BarFill() {
    const BarPlan plan = planBar(engine().random());
    co_await engine::waitForSeconds(kBarShowDelay);
    if (engine::Image* fill = PercentageFill.get())
        if (engine::Object* bar = fill->object()->parent()) bar->setActive(true);
    // The steps share the clip's length evenly: 6 s in 12 steps gives 0.5 s each.
    const double stepTime = clipLength() / plan.steps;
    if (engine::Text* text = txtPercentage.get()) text->text = "0%";
    co_await engine::waitForSeconds(kBarFirstStepDelay);

    for (int i = 0; i < plan.steps; ++i) {
        const int stopValue = i + 1 < plan.steps ? plan.marks[i + 1] : 100;
        // Runs beside this loop: it counts quickly to the next mark, then the number rests until
        // the step is over. Neighbouring marks lie at most 21 apart, about 0.15 s of counting at
        // kCountStep. A step shorter than the count would have two counters writing the percentage
        // in turn.
        startCoroutine(CallDealy(plan.marks[i], stopValue));
        co_await engine::waitForSeconds(stepTime);
    }
    // The last count stops at 99, so the full bar is set here.
    setPercentage(100);
    co_await engine::waitForSeconds(kBarFullHold);

    if (!isCallCompletedVideo) {
        requestMainStage();
        // The clip is too slow for this device: later launches go straight to the menu.
        if (auto* prefs = engine().service<engine::Preferences>())
            (void)prefs->setInt(kIsShowCharIntroOnLaunch, 0);
    }
    // From here a late end of the clip requests nothing more.
    isCallCompletedVideo = true;
}

engine::Co LoadingScreen::CallDealy(int startValue, int stopValue) {
    // The stop value is left out because the next count begins with it: 13 to 20 shows 13 up to
    // 19.
    for (int j = startValue; j < stopValue; ++j) {
        setPercentage(j);
        co_await engine::waitForSeconds(kCountStep);
    }
}

/*
 * Runs the story player from opening to closing. A play press resumes a paused clip, starts the
 * file on the device, or asks the download controller for it, whose completion event then starts
 * the same PlayVideoAfterClicked sequence. That sequence prepares the clip, stops the music and
 * starts a repeating tick that moves the fill bar, records how far the story was watched and swaps
 * in the replay button near the end. Presses go through the shared input gate. Hiding the player
 * undoes the music and screen changes and, after a normal close, may arm a review and reopen the
 * settings panel.
 */
#include "outreach/story/OurStory_Video.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/StackManager.h"
#include "outreach/NativeReview_Manager.h"
#include "outreach/NativeShareController.h"
#include "outreach/story/OurStoryDownloadController.h"
#include "outreach/story/StoryVideoPlayback.h"
#include "parents/Setting_Panel_New.h"
#include "shell/GameUIController.h"
#include "shell/MainScreen.h"

namespace {

constexpr double kGateDelay = 0.5;
// The first focus on keyboard devices waits this long after the player is enabled; later
// refocusing uses kGateDelay instead.
constexpr double kSelectDelay = 1.2;
constexpr double kMessagePeriod = 0.1;
constexpr double kPauseShown = 3.0;
constexpr double kShareDelay = 0.3;
constexpr double kReviewDelay = 0.7;
// The replay shows once less than this is left, so the last frame never freezes under play.
constexpr double kEndMargin = 0.3;
// The no-connection popup draws over the player.
constexpr int kPopupOrder = 8;
constexpr const char* kOfflinePopup = "NoInternetConnectionErrorPopup";
constexpr const char* kHelpScreen = "changeLanguageInitialHelpPopup";
constexpr const char* kGateScreen = "ParentSectionPopUp";
constexpr const char* kSequence = "PlayVideoAfterClicked";
constexpr const char* kShowReviewKey = "ShouldShowNativeReview";
constexpr double kStoryAspect = 16.0 / 9.0;

// An empty reference is skipped here and counts as hidden in shown(), so callers need no check of
// their own.
void show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* obj = o.get()) obj->setActive(shown);
}

bool shown(const engine::Ref<engine::Object>& o) {
    return o.get() && o->activeSelf();
}

bool keyboardMode() {
    return KeyboardNavigationController::isKeyBoardNavigation.get();
}

// onEnable sets 0 and onDisable sets 1, so the menu is invisible behind the player but stays
// active. Both calls must stay paired, or the menu remains unseen.
void setMainMenuAlpha(float alpha) {
    MainScreen* menu = MainScreen::Instance->get();
    if (!menu) return;
    if (auto* group = menu->object()->getComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

}  // namespace

// A process of 0.125 is 12.5 and gives "12%", while 0.375 is 37.5 and gives "38%".
std::string OurStory_Video::percentText(float process) {
    // nearbyint rounds a half to the even neighbour in the default rounding mode.
    return std::to_string(static_cast<int>(std::nearbyint(static_cast<double>(process) * 100))) +
           "%";
}

// invoke, invokeRepeating and cancelInvoke find these methods by string, so a renamed method needs
// the same name here and at its calls.
void OurStory_Video::awake() {
    bindMethod("DisplayMessage", [this] { DisplayMessage(); });
    bindMethod("DisablePauseButton", [this] { DisablePauseButton(); });
    bindMethod("share", [this] { share(); });
    bindMethod("selectSelectableAfterDelay", [this] { selectSelectableAfterDelay(); });
    bindButtons();
}

void OurStory_Video::bindButtons() {
    using Handler = void (OurStory_Video::*)(engine::Object*);
    // onDestroy lists the same six paths to remove the handlers; a button added here must be added
    // there as well.
    static constexpr std::array<std::pair<const char*, Handler>, 6> kButtons{{
        {"MainPanel/btn_Play", &OurStory_Video::onPlayButtonPressed},
        {"MainPanel/btn_Pause", &OurStory_Video::onPauseButtonPressed},
        {"MainPanel/btn_Replay", &OurStory_Video::onReplayButtonPressed},
        {"MainPanel/btn_AllScreen", &OurStory_Video::onClickAnyPlace},
        {"MainPanel/btn_Share", &OurStory_Video::onShareButtonClicked},
        {"MainPanel/btn_Close", &OurStory_Video::onCloseButtonPressed},
    }};
    for (const auto& [path, handler] : kButtons) {
        engine::Object* o = object()->find(path);
        auto* button = o ? o->getComponent<engine::Button>() : nullptr;
        if (!button) {
            engine::Log::error(std::string("OurStory_Video: no button ") + path);
            continue;
        }
        // The handler pointer is copied into the lambda because the loop's binding ends long
        // before a press comes.
        button->onClick.join([this, o, h = handler] { (this->*h)(o); }, this);
    }
}

void OurStory_Video::onDestroy() {
    for (const char* path :
         {"MainPanel/btn_Play", "MainPanel/btn_Pause", "MainPanel/btn_Replay",
          "MainPanel/btn_AllScreen", "MainPanel/btn_Share", "MainPanel/btn_Close"})
        if (engine::Object* o = object()->find(path))
            if (auto* button = o->getComponent<engine::Button>()) button->onClick.leaveAll(this);
}

void OurStory_Video::start() {
    fitVideoToScreen();
    StackManager* stack = StackManager::cached();
    if (stack) {
        const auto& entries = stack->GameWindowStack;
        // The help counts as the opener only when it lies directly below this player in the stack.
        // A player at the bottom has no entry below it, so the test against begin() must come
        // before at - 1 is read.
        auto at = std::find_if(entries.begin(), entries.end(),
                               [this](const auto& r) { return r.get() == object(); });
        openedByHelp_ = at != entries.begin() && at != entries.end() && (at - 1)->get() &&
                        (at - 1)->get()->name() == kHelpScreen;
    }
    // Remembered because showSettingScreen runs from onDisable, when the player may already be off
    // the stack. The close button refreshes the value just before its back step.
    covered_ = AdultAccess::covers(object());
    // The review after the story belongs to a parent's viewing, never to the first-run help's.
    auto* prefs = engine().service<engine::Preferences>();
    // A stored 1 means the review after the story is still due; armReviewAfterStory later replaces
    // it with 2. The flow is requested now, ahead of the moment it may be shown.
    if (!openedByHelp_ && prefs && prefs->getInt(kReviewAfterStoryKey, 0) == 1)
        if (NativeReview_Manager* review = NativeReview_Manager::cached())
            review->RequestReviewFlow();
}

void OurStory_Video::fitVideoToScreen() {
    // The backdrop fills the screen; the video is the largest 16:9 picture on it, so it keeps
    // its shape on every screen.
    engine::Object* panel = object()->find("MainPanel");
    engine::Object* video = object()->find("MainPanel/Video");
    if (!panel || !video) return;
    const engine::Rect area = engine::localRect(panel);
    if (area.width <= 0 || area.height <= 0) return;
    // The smaller of the two limits wins. An area of 2000 by 900 allows 900 * 16 / 9 = 1600, so
    // the video is 1600 by 900; an area of 1000 by 900 is limited by its width and gives 1000 by
    // 562.5.
    const double width = std::min<double>(area.width, area.height * kStoryAspect);
    // With both anchors on the centre point, sizeDelta is the video's whole size and not a margin
    // against the panel.
    video->transform().anchorMin = {0.5f, 0.5f};
    video->transform().anchorMax = {0.5f, 0.5f};
    video->transform().sizeDelta = {static_cast<float>(width),
                                    static_cast<float>(width / kStoryAspect)};
}

// Handlers are joined at each showing and removed in onDisable, so a hidden player gets no
// download events and a second showing does not join them twice.
void OurStory_Video::onEnable() {
    setMainMenuAlpha(0);
    if (FillBar.get()) FillBar->setFillAmount(0);
    OurStoryDownloadController::OnVideoDownloadCompleted->join(
        [this](bool ok) { OnVideoDownloadCompletedEvent(ok); }, this);
    OurStoryDownloadController::OnVideoDownloadProcess->join(
        [this](float p) { OnVideoDownloadProcessEvent(p); }, this);
    if (engine::VideoPlayer* player = thisVideoplayer.get()) {
        player->loopPointReached.join([this] { OnVideoPlayFinished(); }, this);
        // The sequence may still be waiting for isPrepared when the error comes, so it is stopped
        // along with the tick. Otherwise it could later start a clip the screen has already given
        // up.
        player->errorReceived.join(
            [this](const std::string&) {
                // A file that does not play: the player offers play again instead of waiting.
                stopCoroutine(kSequence);
                cancelInvoke("DisplayMessage");
                isPlayingVideo = false;
                show(btn_AllScreen, false);
                show(btn_Pause, false);
                showReady();
                restoreScreenAndMusic();
            },
            this);
    }
    if (keyboardMode()) invoke("selectSelectableAfterDelay", kSelectDelay);
}

// Handlers go before the stack is examined, so the early returns below cannot leave any joined.
void OurStory_Video::onDisable() {
    restoreScreenAndMusic();
    OurStoryDownloadController::OnVideoDownloadCompleted->leaveAll(this);
    OurStoryDownloadController::OnVideoDownloadProcess->leaveAll(this);
    if (engine::VideoPlayer* player = thisVideoplayer.get()) {
        player->loopPointReached.leaveAll(this);
        player->errorReceived.leaveAll(this);
    }
    setMainMenuAlpha(1);
    // A back step takes the player off the stack before it goes; one still on it is being torn
    // down with the app, and arms or opens nothing.
    if (onStack()) return;
    // The review is armed before the help check, and has its own test for a player opened by the
    // help.
    armReviewAfterStory();
    StackManager* stack = StackManager::cached();
    // Two signs of the first-run help are tested: the one found at start, and the help being on
    // top of the stack now. In either case the settings panel must not open over it.
    if (openedByHelp_ || (stack && stack->GetPeekScreenName() == kHelpScreen)) return;
    showSettingScreen();
}

// Without a stack manager the answer is false, so onDisable goes on as after a back step;
// showSettingScreen then finds no stack and opens nothing.
bool OurStory_Video::onStack() const {
    StackManager* stack = StackManager::cached();
    if (!stack) return false;
    for (const auto& entry : stack->GameWindowStack)
        if (entry.get() == object()) return true;
    return false;
}

// The review is armed only once: the stored value must be 1 and becomes 2 here. The measure is the
// furthest point reached in any playing, not the time spent watching.
void OurStory_Video::armReviewAfterStory() {
    if (openedByHelp_) return;
    auto* prefs = engine().service<engine::Preferences>();
    if (!prefs || prefs->getInt(kReviewAfterStoryKey, 0) != 1 ||
        videoProgressTime < kReviewAfterSeconds)
        return;
    engine::Log::error("Video Disable");
    // The writes run in this order and stop at the first failure, so the story key becomes 2 only
    // after the request to show the review was stored.
    if (!prefs->setInt(kShowReviewKey, 1) || !prefs->setInt(kReviewAfterStoryKey, 2))
        engine::Log::error("OurStory_Video: the review after the story was not recorded");
    // This player is gone by then: the review service runs the delayed call.
    if (NativeReview_Manager* review = NativeReview_Manager::cached())
        review->invoke("DisplayReviewConditions", kReviewDelay);
}

void OurStory_Video::showSettingScreen() {
    // Without a parent's access the panel would close itself at once: nothing opens.
    if (!covered_) return;
    StackManager* stack = StackManager::cached();
    engine::Object* panel = stack ? stack->SpawnUIScreen("Setting_Panel") : nullptr;
    if (!panel) return;
    if (auto* settings = panel->getComponent<Setting_Panel_New>())
        settings->selectDisplayTab(Setting_Panel_New::ScreenList::Home);
    if (GameUIController* ui = GameUIController::cached())
        ui->nextScreen_fromParentSection =
            GameUIController::NEXTSCREEN_FROMPARENTSECTION::SettingScreen;
    // Access is granted to the new panel itself, since the one that covered the player does not
    // pass on by itself.
    AdultAccess::grant(panel);
}

void OurStory_Video::restoreScreenAndMusic() {
    // Once: the close button and the hiding both restore, and the music must not start twice.
    if (AudioManager* audio = AudioManager::cached(); audio && musicStopped_)
        audio->StartBackgroundMusicinOurStory();
    musicStopped_ = false;
    // Unlike the music, the screen hold is dropped on each call, whether or not a clip was
    // started.
    wake_.keep(engine().service<engine::Screen>(), false);
}

void OurStory_Video::selectSelectableAfterDelay() {
    if (auto* nav = object()->getComponent<ExplicitKeyboardNavigation>())
        nav->SelectFirstSelectable();
}

bool OurStory_Video::storyOnDevice() const {
    OurStoryDownloadController* story = OurStoryDownloadController::cached();
    return story && story->isVideoDownloadAtPath();
}

// The keyboard variant also drops the focus and brings it back after 0.5 s. Callers pass false
// where the focus should stay or is placed by the caller, as in onClickAnyPlace.
void OurStory_Video::closeGate(bool keyboardVariant) {
    InputController* input = InputController::cached();
    if (!input) return;
    if (keyboardVariant && keyboardMode()) {
        input->DisableInputForDelayKeyBoard(kGateDelay);
        if (auto* nav = object()->getComponent<ExplicitKeyboardNavigation>())
            nav->DeselectSelectable();
        // The pressed control may be hidden now: the focus comes back on what stands in its
        // place once the gate opens, so the keys keep working.
        invoke("selectSelectableAfterDelay", kGateDelay);
        return;
    }
    input->DisableInputForDelay(kGateDelay);
}

// The test must come before closeGate, which would otherwise shut out the very press being
// handled. A press during the closed time returns false and changes nothing.
bool OurStory_Video::passGate() {
    if (!InputController::canInput()) return false;
    closeGate(true);
    return true;
}

// The download bar, pause button and full-screen button are not touched here; callers hide those
// that may be showing.
void OurStory_Video::showReady() {
    show(btn_Play, true);
    show(btn_Motivations, true);
    show(btn_Replay, false);
}

void OurStory_Video::showEnded() {
    show(btn_Pause, false);
    show(btn_AllScreen, false);
    show(btn_Motivations, false);
    show(btn_Replay, true);
}

void OurStory_Video::openOfflinePopup() {
    StackManager* stack = StackManager::cached();
    engine::Object* popup = stack ? stack->SpawnUIScreen(kOfflinePopup) : nullptr;
    if (!popup) return;
    engine::Canvas* canvas = popup->getComponent<engine::Canvas>();
    // Sorting is set on the popup's own canvas, so one is added when the popup has none.
    if (!canvas) canvas = popup->addComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kPopupOrder;
}

// The pressed button is hidden at once and comes back only where nothing follows: here when
// offline, and through showReady when a fetch or the clip fails.
void OurStory_Video::onPlayButtonPressed(engine::Object* button) {
    if (!passGate()) return;
    if (button) button->setActive(false);
    if (AudioManager* audio = AudioManager::cached()) audio->PlayButtonClickSound();
    engine::VideoPlayer* player = thisVideoplayer.get();
    // Pausing leaves the DisplayMessage tick running, so resuming needs only play(). Running the
    // sequence again would prepare the clip anew and start it over.
    if (player && player->isPaused()) {
        show(btn_Motivations, false);
        isPlayingVideo = true;
        player->play();
        return;
    }
    if (storyOnDevice()) {
        startCoroutine(kSequence, PlayVideoAfterClicked(false));
        return;
    }
    GameUIController* ui = GameUIController::cached();
    OurStoryDownloadController* story = OurStoryDownloadController::cached();
    if (ui && ui->isInternetAvailable() && story) {
        show(btn_Download, true);
        // The press ends here. OnVideoDownloadCompletedEvent starts the clip or offers play again,
        // and a press during a running fetch joins that fetch.
        story->DownloadVideoFromServer();
        return;
    }
    if (button) button->setActive(true);
    openOfflinePopup();
}

// Replay passes true, so one frame ends between stopping the clip and preparing it again. A first
// play and a finished download start without that wait.
engine::Co OurStory_Video::PlayVideoAfterClicked(bool IsCallFrameDelay) {
    if (IsCallFrameDelay) co_await engine::endOfFrame();
    engine::VideoPlayer* player = thisVideoplayer.get();
    OurStoryDownloadController* story = OurStoryDownloadController::cached();
    // Nothing has been changed up to this point, so leaving early keeps the music playing and the
    // buttons as they were.
    if (!player || !story) co_return;
    if (FillBar.get()) FillBar->setFillAmount(0);
    show(btn_Motivations, false);
    player->setSource(engine::VideoSource::Url);
    player->setUrl(story->videopath);
    if (AudioManager* audio = AudioManager::cached()) audio->StopBackgroundMusicinOurStory();
    // Set before the wait for the clip, so closing the player during preparation still brings the
    // music back.
    musicStopped_ = true;
    player->prepare();
    // Preparation ends some frames later. play() and the hold on the screen wait for it, while the
    // music is already silent.
    co_await engine::waitUntil([player] { return player->isPrepared(); });
    co_await engine::endOfFrame();
    isPlayingVideo = true;
    wake_.keep(engine().service<engine::Screen>(), true);
    player->play();
    // Also when a fetch that no play press asked for starts the story: play is not shown
    // over a playing video.
    show(btn_Play, false);
    show(btn_Replay, false);
    show(btn_AllScreen, true);
    // A tick left from an earlier playing is removed first, so a single one runs at a time.
    cancelInvoke("DisplayMessage");
    invokeRepeating("DisplayMessage", kMessagePeriod, kMessagePeriod);
}

// Runs every 0.1 s from the start of a clip. It goes on through a pause, where the clock stands
// still and the values repeat.
void OurStory_Video::DisplayMessage() {
    engine::VideoPlayer* player = thisVideoplayer.get();
    if (!player) return;
    const double clock = player->time();
    const double length = player->length();
    // The fill follows the clip's own length, so a clip of any length fills it at its end.
    if (FillBar.get() && length > 0)
        FillBar->setFillAmount(static_cast<float>(std::clamp(clock / length, 0.0, 1.0)));
    // Keeps the highest clock seen, so a replay from 0 does not lower what armReviewAfterStory
    // compares.
    videoProgressTime = std::max(videoProgressTime, clock);
    // With a length of 60 s, a clock of 59.6 leaves 0.4 and the tick goes on, while 59.75 leaves
    // 0.25 and shows replay. A length of 0 gives no end to measure, so that case is left to
    // OnVideoPlayFinished.
    if (length <= 0 || length - clock >= kEndMargin) return;
    cancelInvoke("DisplayMessage");
    if (FillBar.get()) FillBar->setFillAmount(1);
    closeGate(true);
    showEnded();
}

// Often follows a tick that has already shown replay, and repeating showEnded changes nothing.
// This is the step that clears isPlayingVideo and lets the screen sleep, which the tick leaves
// alone.
void OurStory_Video::OnVideoPlayFinished() {
    cancelInvoke("DisplayMessage");
    if (FillBar.get()) FillBar->setFillAmount(1);
    isPlayingVideo = false;
    closeGate(false);
    showEnded();
    wake_.keep(engine().service<engine::Screen>(), false);
}

void OurStory_Video::onClickAnyPlace(engine::Object*) {
    if (!InputController::canInput()) return;
    engine::VideoPlayer* player = thisVideoplayer.get();
    // While the pause button is visible, further taps are ignored and do not extend its 3 s.
    if (!player || !player->isPlaying() || shown(btn_Pause)) return;
    closeGate(false);
    show(btn_Pause, true);
    cancelInvoke("DisablePauseButton");
    invoke("DisablePauseButton", kPauseShown);
    // On keyboard devices the press came from the keys: the focus goes to the pause it shows.
    auto* nav = object()->getComponent<ExplicitKeyboardNavigation>();
    // Only the focus moves here, so closeGate above is called without its keyboard variant, whose
    // delayed selection would compete for it.
    if (keyboardMode() && nav && btn_Pause.get())
        if (auto* pause = btn_Pause->getComponent<engine::Button>())
            nav->CheckForHighLightParent(pause, nav->lstOfExplicitSelectables, false);
}

// Once the button is hidden, its focus would rest on nothing, so keyboard mode selects a control
// again.
void OurStory_Video::DisablePauseButton() {
    show(btn_Pause, false);
    if (keyboardMode()) selectSelectableAfterDelay();
}

void OurStory_Video::onPauseButtonPressed(engine::Object* button) {
    if (!passGate()) return;
    if (button) button->setActive(false);
    // Without this the pending hide would still run and, in keyboard mode, move the focus while
    // the clip is paused.
    cancelInvoke("DisablePauseButton");
    isPlayingVideo = false;
    if (engine::VideoPlayer* player = thisVideoplayer.get()) player->pause();
    if (AudioManager* audio = AudioManager::cached()) audio->PlayButtonClickSound();
    show(btn_Play, true);
    show(btn_Motivations, true);
}

void OurStory_Video::onReplayButtonPressed(engine::Object* button) {
    if (!passGate()) return;
    if (button) button->setActive(false);
    if (AudioManager* audio = AudioManager::cached()) audio->PlayButtonClickSound();
    isPlayingVideo = false;
    engine::VideoPlayer* player = thisVideoplayer.get();
    if (player) player->stop();
    if (!storyOnDevice()) return;
    if (player)
        if (auto* surface = player->targetTexture.get()) {
            surface->setEnabled(false);
            surface->setEnabled(true);
        }
    // The handler goes back to the start of the file through the full sequence, which also stops
    // the music that the earlier ending may have left or restored.
    startCoroutine(kSequence, PlayVideoAfterClicked(true));
}

void OurStory_Video::onShareButtonClicked(engine::Object*) {
    if (!InputController::canInput()) return;
    engine::VideoPlayer* player = thisVideoplayer.get();
    // Pausing here mirrors the pause button, so play resumes from the same place after the share.
    if (player && player->isPlaying()) {
        isPlayingVideo = false;
        player->pause();
        cancelInvoke("DisablePauseButton");
        show(btn_Pause, false);
    }
    closeGate(false);
    if (AudioManager* audio = AudioManager::cached()) audio->PlayButtonClickSound();
    // Play is offered only when neither a fetch nor the ending is on screen; each of those has its
    // own control showing.
    if (!shown(btn_Download) && !shown(btn_Replay)) {
        show(btn_Play, true);
        show(btn_Motivations, true);
    }
    invoke("share", kShareDelay);
}

void OurStory_Video::share() {
    // A share leaves the app: straight to the sheet for a parent who came through the gate,
    // else through the gate, which shares after a correct entry.
    if (AdultAccess::covers(object())) {
        if (NativeShareController* sharing = NativeShareController::cached())
            sharing->onNativeShareWithImage();
        return;
    }
    GameUIController* ui = GameUIController::cached();
    StackManager* stack = StackManager::cached();
    if (!ui || !stack) return;
    // The gate screen is told what to do after a correct entry before it is opened.
    ui->NextOpen_ParentShareScreen = GameUIController::NEXTOPEN_PARENTSHARESCREEN::OurStoryHelp;
    (void)stack->SpawnUIScreen(kGateScreen);
}

void OurStory_Video::onCloseButtonPressed(engine::Object*) {
    if (!InputController::canInput()) return;
    // Restored ahead of the back step, so the music does not wait for the player to be hidden.
    // onDisable calls it again, and musicStopped_ keeps that second call from starting the music
    // twice.
    restoreScreenAndMusic();
    closeGate(true);
    if (AudioManager* audio = AudioManager::cached()) audio->PlayButtonClickSound();
    // The access that covers the player goes to the panel it reopens.
    covered_ = AdultAccess::covers(object());
    if (StackManager* stack = StackManager::cached()) stack->OnBackButtonPressed(true);
}

void OurStory_Video::OnVideoDownloadProcessEvent(float process) {
    storyvideo::showDownloadProgress(btn_Download.get(), process);
}

// Handles the end of any fetch, including the one begun at the controller's start without a press.
// A failure brings play back before the popup opens, so it is there once the popup closes.
void OurStory_Video::OnVideoDownloadCompletedEvent(bool isresult) {
    show(btn_Download, false);
    if (!isresult) {
        showReady();
        openOfflinePopup();
        return;
    }
    StackManager* stack = StackManager::cached();
    // The clip starts by itself only while the player is the top screen. Under another screen it
    // would play unseen, so play is offered instead.
    if (stack && stack->GetPeekScreenName().find(kScreenName) != std::string::npos) {
        startCoroutine(kSequence, PlayVideoAfterClicked(false));
        return;
    }
    showReady();
}

// Leaving the app can bring both a pause and a focus call. The first clears isPlayingVideo, so the
// second stops at the check and does not touch the buttons.
void OurStory_Video::gamePaused() {
    isGamePause = true;
    if (!isPlayingVideo) return;
    isPlayingVideo = false;
    if (engine::VideoPlayer* player = thisVideoplayer.get()) player->pause();
    show(btn_Play, true);
    show(btn_Motivations, true);
    show(btn_Pause, false);
}

void OurStory_Video::onApplicationPause(bool paused) {
    if (paused)
        gamePaused();
    else
        isGamePause = false;  // the video stays paused until play is pressed
}

// Regaining focus only clears the flag; the clip waits for a play press, as after a pause.
void OurStory_Video::onApplicationFocus(bool focused) {
    if (!focused)
        gamePaused();
    else
        isGamePause = false;
}

void registerOurStoryVideoType(engine::ComponentRegistry& registry) {
    registry.add<OurStory_Video>("OurStory_Video", [](engine::Fields<OurStory_Video>& f) {
        // A control left unset here drops out quietly in show() and shown(), and the player and
        // fill bar are tested before use.
        f.field("thisVideoplayer", &OurStory_Video::thisVideoplayer)
            .field("btn_Play", &OurStory_Video::btn_Play)
            .field("btn_Pause", &OurStory_Video::btn_Pause)
            .field("btn_Download", &OurStory_Video::btn_Download)
            .field("btn_Replay", &OurStory_Video::btn_Replay)
            .field("btn_Motivations", &OurStory_Video::btn_Motivations)
            .field("btn_AllScreen", &OurStory_Video::btn_AllScreen)
            .field("FillBar", &OurStory_Video::FillBar);
    });
}

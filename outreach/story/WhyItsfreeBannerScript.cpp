/*
 * Drives the paged story screen: page 1 holds the embedded video player, the later pages hold
 * scrolling text. start() decides whether the video page is offered, and onScreenAnim makes each
 * page change, stopping the video first. Button handlers ask InputController whether input is open
 * and close it for a moment, so a double tap cannot start two actions. currentPageCount,
 * isPlayingVideo and which player buttons are shown form the shared state. Enabling joins the
 * events and hides the menu; disabling undoes both and may reopen the settings panel.
 */
#include "outreach/story/WhyItsfreeBannerScript.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/device/CanvasAutoScalar.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"
#include "outreach/NativeShareController.h"
#include "outreach/story/OurStory_Video.h"
#include "outreach/story/StoryVideoPlayback.h"
#include "parents/PanelSteps.h"
#include "shell/GameUIController.h"
#include "shell/MainScreen.h"
#include "shell/MainScreenLinks.h"

namespace {

using Route = GameUIController::NEXTSCREEN_FROMPARENTSECTION;
using Share = GameUIController::NEXTOPEN_PARENTSHARESCREEN;

constexpr const char* kDisplayMessage = "DisplayMessage";
constexpr const char* kDisablePauseButton = "DisablePauseButton";
constexpr const char* kClosePress = "onClosePress";
constexpr const char* kNativeButtonPress = "onNativeButtonPress";
constexpr const char* kSelectAfterDelay = "selectSelectableAfterDelay";
constexpr const char* kGate = "ParentSectionPopUp";
constexpr const char* kNoInternet = "NoInternetConnectionErrorPopup";

// A page change keeps the gate closed for 0.8 s, longer than its 0.6 s slide.
constexpr double kPageGate = 0.8;
// Has to stay shorter than kSlideEnd, or the outgoing page would be hidden while it is still
// moving.
constexpr double kSlide = 0.5;
constexpr double kSlideEnd = 0.6;
// A near-instant move, for the change to page 2 at the start, which is not shown as a slide.
constexpr double kPlace = 0.01;
constexpr float kSlideOut = 3000;
constexpr double kButtonGate = 0.5;
constexpr double kPressDelay = 0.3;
constexpr double kFirstFocus = 0.7;
constexpr float kDisabledAlpha = 0.4f;
constexpr float kKeyboardScroll = 25;
// Popups over the screen: the gate and the connection notice draw above every page.
constexpr int kOverStoryOrder = 11;
// The template's own order; an opener that lifts the screen lifts its own canvases with it.
constexpr int kBaseOrder = 3;
constexpr engine::Vec2 kDesignReference{1136, 640};

void setShown(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* obj = o.get()) obj->setActive(shown);
}

bool isShown(const engine::Ref<engine::Object>& o) {
    return o.get() && o->activeSelf();
}

// Visits the whole tree below root, also beneath a match, so a name used on several pages reaches
// each of them. The root itself is not tested.
void forEachNamed(engine::Object* root, const std::string& name,
                  const std::function<void(engine::Object*)>& fn) {
    for (engine::Object* child : root->children()) {
        if (child->name() == name) fn(child);
        forEachNamed(child, name, fn);
    }
}

// The menu is hidden by its transparency alone and stays active. Without a menu or a CanvasGroup
// on it nothing happens.
void setMenuAlpha(float alpha) {
    MainScreen* menu = MainScreen::Instance->get();
    if (!menu) return;
    if (auto* group = menu->object()->getComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

void clickSound() {
    if (AudioManager* audio = AudioManager::cached()) audio->PlayButtonClickSound();
}

}  // namespace

// ---- lifecycle ----

void WhyItsfreeBannerScript::awake() {
    // The names bound here are the ones invoke, invokeRepeating and cancelInvoke use further down,
    // so they have to be bound before any of those calls.
    Instance = engine::Ref<WhyItsfreeBannerScript>(this);
    bindMethod(kDisplayMessage, [this] { DisplayMessage(); });
    bindMethod(kDisablePauseButton, [this] { DisablePauseButton(); });
    bindMethod(kClosePress, [this] { onClosePress(); });
    bindMethod(kNativeButtonPress, [this] { onNativeButtonPress(); });
    bindMethod(kSelectAfterDelay, [this] { selectSelectableAfterDelay(); });
    bindButtons();
}

// Joins the handlers by object name, with this as the owner, which is what onDestroy uses to leave
// them again. An object that has the name but no Button is passed over.
void WhyItsfreeBannerScript::bindButtons() {
    using Pressed = void (WhyItsfreeBannerScript::*)(engine::Object*);
    const std::pair<const char*, Pressed> pressed[] = {
        {"btnShare", &WhyItsfreeBannerScript::onShareButtonClick},
        {"btnClose", &WhyItsfreeBannerScript::onCloseButtonClick},
        {"btn_Play", &WhyItsfreeBannerScript::onPlayButtonClick},
        {"btn_Pause", &WhyItsfreeBannerScript::onPauseButtonClick},
        {"btn_Replay", &WhyItsfreeBannerScript::onReplayButtonPressed},
    };
    // These handlers want the pressed object, to bounce or hide it. It is held as a Ref, so a
    // handler gets null instead of a dangling pointer if the object has gone, and the handlers
    // check for that.
    for (const auto& [name, handler] : pressed)
        forEachNamed(object(), name, [this, handler = handler](engine::Object* o) {
            if (auto* button = o->getComponent<engine::Button>())
                button->onClick.join(
                    [this, handler, ref = engine::Ref<engine::Object>(o)] {
                        (this->*handler)(ref.get());
                    },
                    this);
        });
    const std::pair<const char*, void (WhyItsfreeBannerScript::*)()> plain[] = {
        {"btnPreviousArrow", &WhyItsfreeBannerScript::onPreviousButtonClick},
        {"btnNextArrow", &WhyItsfreeBannerScript::onNextButtonClick},
        {"btn_AllScreen", &WhyItsfreeBannerScript::onClickAnyPlace},
    };
    for (const auto& [name, handler] : plain)
        forEachNamed(object(), name, [this, handler = handler](engine::Object* o) {
            if (auto* button = o->getComponent<engine::Button>())
                button->onClick.join([this, handler] { (this->*handler)(); }, this);
        });
    // Each page has its own scroll view under the same name, so all are joined at once;
    // onDragValueChange then looks only at the one of the current page.
    if (engine::Object* container = screenContainer.get())
        forEachNamed(container, "scrollView", [this](engine::Object* o) {
            if (auto* scroll = o->getComponent<engine::ScrollRect>())
                scroll->onValueChanged.join([this](engine::Vec2 v) { onDragValueChange(v); }, this);
        });
}

void WhyItsfreeBannerScript::onDestroy() {
    // The lambda holds itself by reference in order to recurse, which works because it is used
    // only within this function.
    std::function<void(engine::Object*)> leave = [this, &leave](engine::Object* o) {
        if (auto* button = o->getComponent<engine::Button>()) button->onClick.leaveAll(this);
        if (auto* scroll = o->getComponent<engine::ScrollRect>())
            scroll->onValueChanged.leaveAll(this);
        for (engine::Object* child : o->children()) leave(child);
    };
    leave(object());
    // Cleared only if it still points here: a newer instance may have put itself there in awake().
    if (Instance->get() == this) Instance = engine::Ref<WhyItsfreeBannerScript>();
}

void WhyItsfreeBannerScript::start() {
    // In the resizable layout the text sits under RightContent. The paths are set before any page
    // change, because becomeCurrent and hideScrollBar look the objects up by them.
    if (IsResizableOurstoryScreen) {
        strScrollviewFind = "RightContent/scrollView";
        strScrollBarFind = "RightContent/Scrollbar";
    }
    auto* prefs = engine().service<engine::Preferences>();
    // Seeing the story screen uses up the fifth launch's story hint.
    if (prefs && prefs->getInt("AppLaunchCountForOurHelpStory", 0) == 0)
        (void)prefs->setInt("AppLaunchCountForOurHelpStory", 1);

    currentScreen = engine::Ref<engine::Object>(page(1));
    hideScrollBar();
    pageDotSet(0);
    setArrow(btnPreviousArrow.get(), false);
    liftSorting();
    wireKeys();

    // Being online counts like a call from elsewhere: the video can be fetched, so page 1 is
    // offered even without the file.
    if (GameUIController* ui = GameUIController::cached(); ui && ui->isInternetAvailable())
        isCalledFromOther = true;
    const bool playsVideo = !prefs || prefs->getInt("IsDeviceSupportVideo", 1) == 1;
    // An example: offline, with no file and not called from elsewhere, this is false even on a
    // device that plays video. Page 1 is then skipped, its dot is hidden, and page 2 becomes the
    // first page.
    isEnableVideoButton = playsVideo && (isCalledFromOther || storyvideo::fileOnDevice());

    // Asked once the opener has granted what it grants, while the screen is on the stack.
    covered_ = AdultAccess::covers(object());
    if (currentPageCount == 1 && isEnableVideoButton) {
        if (engine::Image* fill = FillBar.get()) fill->setFillAmount(0);
        offerPlay();
    } else {
        if (engine::Object* dots = dotContainer.get())
            if (engine::Object* dot = dots->find("dot-1")) dot->setActive(false);
        startCoroutine(onScreenAnim(true, false));
    }
    if (keyboardMode())
        if (engine::ScrollRect* scroll = currentScreenScrollView.get())
            scroll->scrollSensitivity = kKeyboardScroll;
}

// The arrows' way over the screen: share and close along the top, the page arrows at the sides,
// the first page's player between them and the share strip under it. A hidden control is
// passed over in the key's direction (up to three), so the same wiring serves every page.
void WhyItsfreeBannerScript::wireKeys() {
    auto at = [this](const std::string& path) -> engine::Selectable* {
        engine::Object* o = object()->find(path);
        return o ? o->getComponent<engine::Selectable>() : nullptr;
    };
    // Explicit mode takes the neighbours exactly as given, and null means the key leads nowhere. A
    // control missing from the template is skipped here, and as someone's neighbour it is simply
    // null.
    auto wire = [](engine::Selectable* s, engine::Selectable* up, engine::Selectable* down,
                   engine::Selectable* left, engine::Selectable* right) {
        if (!s) return;
        s->navigation.mode = engine::Navigation::Mode::Explicit;
        s->navigation.selectOnUp = up;
        s->navigation.selectOnDown = down;
        s->navigation.selectOnLeft = left;
        s->navigation.selectOnRight = right;
    };
    const std::string player = "ScreenContainer/Screen-1/VideoFrame/";
    engine::Selectable* share = at("btnShare");
    engine::Selectable* close = at("btnClose");
    engine::Selectable* previous = at("btnPreviousArrow");
    engine::Selectable* next = at("btnNextArrow");
    engine::Selectable* tapArea = at(player + "btn_AllScreen");
    engine::Selectable* play = at(player + "btn_Play");
    engine::Selectable* pause = at(player + "btn_Pause");
    engine::Selectable* replay = at(player + "btn_Replay");
    static constexpr const char* kStrip[] = {
        "Facebook", "FacebookMessenger", "WhatsApp", "Twitter", "Email", "General"};
    std::vector<engine::Selectable*> strip;
    for (const char* name : kStrip)
        strip.push_back(at(std::string("WhyItsFreeShare/Buttons/") + name));

    // Left and right between the page arrows go over the first page's play and replay buttons,
    // which are passed over where hidden; the tap area of a playing story lies above the strip.
    wire(share, nullptr, previous, nullptr, close);
    // The previous arrow lies under share and the next arrow under close, so going down from the
    // top row leads to the sides.
    wire(close, nullptr, next, share, nullptr);
    wire(previous, share, strip.front(), nullptr, play);
    wire(next, close, strip.back(), replay, nullptr);
    wire(play, share, strip.front(), previous, replay);
    wire(replay, share, strip.front(), play, next);
    wire(tapArea, share, strip.front(), previous, pause);
    wire(pause, share, strip.front(), tapArea, next);
    // The strip's ends lead to the page arrows: left of the first entry is the previous arrow,
    // right of the last one the next arrow.
    for (size_t i = 0; i < strip.size(); ++i)
        wire(strip[i], tapArea, nullptr, i > 0 ? strip[i - 1] : previous,
             i + 1 < strip.size() ? strip[i + 1] : next);
}

// Paired with onDisable: events are joined here and left there, so showing the screen again does
// not join them twice.
void WhyItsfreeBannerScript::onEnable() {
    if (engine::Image* fill = FillBar.get()) fill->setFillAmount(0);
    joinEvents();
    setMenuAlpha(0);
    if (keyboardMode()) invoke(kSelectAfterDelay, kFirstFocus);
}

// The settings panel is opened last, when the video has stopped and the music, the menu and the
// screen time-out have been given back.
void WhyItsfreeBannerScript::onDisable() {
    onStopButtonClick();
    restoreMusic();
    leaveEvents();
    setMenuAlpha(1);
    keepAwake(false);
    checkShowSettingScreenCondition();
}

void WhyItsfreeBannerScript::checkShowSettingScreenCondition() {
    // Without the access it came with, the panel would only close itself again.
    if (!isComeFromSetting || !covered_) return;
    // A back step takes the screen off the stack before it goes; a screen still on it is being
    // torn down with the app, and opens nothing.
    StackManager* stack = StackManager::cached();
    if (!stack) return;
    for (const auto& entry : stack->GameWindowStack)
        if (entry.get() == object()) return;
    engine::Object* panel = panelsteps::open("Setting_Panel");
    // Set after the panel was asked for, so that the parents' area knows the settings screen is
    // where the user is going.
    if (GameUIController* ui = GameUIController::cached())
        ui->nextScreen_fromParentSection = Route::SettingScreen;
    // The access the options page passed to this screen goes back to the panel.
    panelsteps::grantIfCovered(covered_, panel);
}

// Watches for a changed screen shape, such as a rotation or a resized window, and lays out the
// current page again. The height check keeps the division from dividing by zero, and an unchanged
// aspect ends the frame's work early.
void WhyItsfreeBannerScript::update() {
    if (!IsResizableOurstoryScreen) return;
    auto* screen = engine().service<engine::Screen>();
    if (!screen || screen->height() <= 0) return;
    const float aspect = static_cast<float>(screen->width()) / static_cast<float>(screen->height());
    if (aspect == oldAspect) return;
    oldAspect = aspect;
    SetRightContentPosition(currentPageCount);
}

// Canvases that override sorting do not follow the screen's own order, so they are raised by the
// same amount. With an own order of 5 the lift is 5 - 3 = 2. The lift is added to the present
// order, so this must run only once per screen; start() is the one caller.
void WhyItsfreeBannerScript::liftSorting() {
    const auto* own = object()->getComponent<engine::Canvas>();
    const int lift = own ? own->sortingOrder - kBaseOrder : 0;
    if (lift < 1) return;
    auto raise = [lift](engine::Object* o) {
        if (!o) return;
        if (auto* canvas = o->getComponent<engine::Canvas>(); canvas && canvas->overrideSorting)
            canvas->sortingOrder += lift;
    };
    raise(page(1));
    if (thisVideoplayer.get()) raise(thisVideoplayer->object());
    raise(object()->find("gameContainer/closeBtn"));
    raise(object()->find("gameContainer/bottomLayer"));
}

// The callbacks capture this, so they must be left before the object goes; leaveEvents takes them
// off by the same owner.
void WhyItsfreeBannerScript::joinEvents() {
    storyvideo::joinProgress(
        this, [this](float p) { OnVideoDownloadProcessEvent(p); },
        [this](bool ok) { OnVideoDownloadCompletedEvent(ok); });
    if (engine::VideoPlayer* player = thisVideoplayer.get())
        player->loopPointReached.join([this] { OnVideoPlayFinished(); }, this);
}

void WhyItsfreeBannerScript::leaveEvents() {
    storyvideo::leaveProgress(this);
    if (engine::VideoPlayer* player = thisVideoplayer.get())
        player->loopPointReached.leaveAll(this);
}

// ---- pages ----

engine::Object* WhyItsfreeBannerScript::page(int number) const {
    engine::Object* container = screenContainer.get();
    return container ? container->find("Screen-" + std::to_string(number)) : nullptr;
}

void WhyItsfreeBannerScript::onNextButtonClick() {
    if (!InputController::canInput()) return;
    clickSound();
    startCoroutine(onScreenAnim(true, true));
}

void WhyItsfreeBannerScript::onPreviousButtonClick() {
    if (!InputController::canInput()) return;
    clickSound();
    startCoroutine(onScreenAnim(false, true));
}

// Makes a page the one that scrolling and the scroll bar act on. The old scroll view is dropped
// first, so a page without one leaves the reference empty and not pointing at the previous page.
void WhyItsfreeBannerScript::becomeCurrent(engine::Object* shown) {
    currentScreen = engine::Ref<engine::Object>(shown);
    currentScreenScrollView = {};
    if (engine::Object* view = shown ? shown->find(strScrollviewFind) : nullptr)
        if (auto* scroll = view->getComponent<engine::ScrollRect>()) {
            currentScreenScrollView = engine::Ref<engine::ScrollRect>(scroll);
            if (keyboardMode()) scroll->scrollSensitivity = kKeyboardScroll;
        }
    hideScrollBar();
}

// Changes the page by one step and refreshes arrows and dots. start() uses it without a slide to
// get from page 1 to page 2; the arrow buttons use it with one. Playback and music are settled
// first, since the page with the player may be leaving.
engine::Co WhyItsfreeBannerScript::onScreenAnim(bool isNextClick, bool isChangeScreen) {
    onStopButtonClick();
    restoreMusic();
    // Keeps a second press from starting another change while this one is waiting, when
    // currentPageCount still names the old page.
    closeGate(kPageGate);
    currentScreenScrollView = {};
    if (engine::Image* fill = FillBar.get()) fill->setFillAmount(0);
    auto* screen = engine().service<engine::Screen>();
    const float width = screen ? static_cast<float>(screen->width()) : 1920.0f;

    const int from = currentPageCount;
    // From page 1 the only way is forward, whichever direction was asked for.
    const bool forward = isNextClick || from == 1;
    // The first page offered: page 1 with the video, else page 2.
    const int first = isEnableVideoButton ? 1 : 2;
    const int to = forward ? from + 1 : from - 1;
    engine::Object* out = page(from);
    engine::Object* in = page(to);
    // Without video first is 2, so going back from page 2 gives 2 > 2, false, and the page stays.
    // With video first is 1, and the same press leads to page 1.
    const bool moves = forward ? from < totalPageCount : from > first;
    if (moves && out && in) {
        // The incoming page is laid out before it is shown, so its text does not jump into place
        // during the slide.
        if (IsResizableOurstoryScreen) SetRightContentPosition(to);
        // Going forward, the old page moves left to -3000 while the new one starts one screen
        // width to the right and slides to 0. Going back mirrors both.
        const float sign = forward ? 1.0f : -1.0f;
        if (isChangeScreen) {
            engine::doAnchorPosX(*out, -sign * kSlideOut, kSlide).setEase(engine::Ease::Linear);
            in->transform().anchoredPosition = {sign * width, 0};
            in->setActive(true);
            engine::doAnchorPosX(*in, 0, kSlide).setEase(engine::Ease::Linear);
            co_await engine::waitForSeconds(kSlideEnd);
        } else {
            in->setActive(true);
            engine::doAnchorPosX(*in, 0, kPlace);
        }
        // Reached only when the slide is over. The page number changes together with the hiding,
        // so the arrows and dots set below match the page in view.
        out->setActive(false);
        currentPageCount = to;
        becomeCurrent(in);
        if (to == 1) offerPlay();
    }
    // Also runs when no move was made, which leaves the arrows and dots consistent with the
    // current page.
    setArrows();
    pageDotSet(0);
}

// A disabled arrow stays visible: it stops taking presses and its picture, the first child, is
// dimmed to 0.4.
void WhyItsfreeBannerScript::setArrow(engine::Object* arrow, bool enabled) {
    if (!arrow) return;
    if (auto* button = arrow->getComponent<engine::Button>()) button->setInteractable(enabled);
    if (!arrow->children().empty())
        if (auto* image = arrow->children().front()->getComponent<engine::Image>())
            image->color = engine::Color(1, 1, 1, enabled ? 1.0f : kDisabledAlpha);
}

// Without video, page 2 counts as the first page, the same limit onScreenAnim keeps.
void WhyItsfreeBannerScript::setArrows() {
    const bool atFirst = currentPageCount == 1 || (currentPageCount == 2 && !isEnableVideoButton);
    setArrow(btnPreviousArrow.get(), !atFirst);
    setArrow(btnNextArrow.get(), currentPageCount < totalPageCount);
}

// Dot 1 stands for the video page and has its own pair of pictures; the others share one pair. A
// dot that already has the right path is left alone, and otherwise the old sprite is dropped so it
// does not stay beside the new path.
void WhyItsfreeBannerScript::setDotPicture(int dot, bool enabled) {
    engine::Object* dots = dotContainer.get();
    engine::Object* o = dots ? dots->find("dot-" + std::to_string(dot)) : nullptr;
    auto* image = o ? o->getComponent<engine::Image>() : nullptr;
    if (!image) return;
    const std::string& path = dot == 1 ? (enabled ? enableVideoIcon : disableVideoIcon)
                                       : (enabled ? enableDots : disableDots);
    if (image->spritePath == path) return;
    image->spritePath = path;
    image->sprite = nullptr;
}

// Exactly the dot of currentPageCount is lit, so this has to be called after the page number has
// changed.
void WhyItsfreeBannerScript::pageDotSet(int) {
    for (int dot = 1; dot <= totalPageCount; ++dot) setDotPicture(dot, dot == currentPageCount);
}

// Page 1 has no text column, and at the design resolution the template's own layout already fits,
// so both are left as they are.
void WhyItsfreeBannerScript::SetRightContentPosition(int screenToAdjust) {
    if (screenToAdjust < 2) return;
    if (CanvasAutoScalar::lastReferenceResolution.get() == kDesignReference) return;
    engine::Object* content =
        screenContainer.get()
            ? screenContainer->find("Screen-" + std::to_string(screenToAdjust) + "/RightContent")
            : nullptr;
    RightContent = engine::Ref<engine::Object>(content);
    if (!content) return;
    // The picture keeps the left 465 units of a 640-unit-high page; the text takes the rest.
    const float left = CanvasAutoScalar::currentCanvasScalerHeight.get() * 465.0f / 640.0f;
    // With a scaler height of 768 the left edge is 768 * 465 / 640 = 558 units. The right edge
    // stays 8 units inside its anchor.
    engine::setOffsetMin(content, {left, 0});
    engine::setOffsetMax(content, {-8, 0});
}

// A page starts with the handle hidden; onDragValueChange shows it while the text moves.
void WhyItsfreeBannerScript::hideScrollBar() {
    engine::Object* shown = currentScreen.get();
    engine::Object* bar = shown ? shown->find(strScrollBarFind) : nullptr;
    if (!bar || !bar->find("Sliding Area")) return;
    if (engine::Object* handle = shown->find(strScrollBarFind + "/Sliding Area/Handle"))
        handle->setActive(false);
}

void WhyItsfreeBannerScript::onDragValueChange(engine::Vec2) {
    engine::Object* shown = currentScreen.get();
    engine::ScrollRect* scroll = currentScreenScrollView.get();
    if (!shown || shown->name() == "Screen-5" || !scroll || !currentScreenHandle.get()) return;
    // The handle shows while the text moves faster than 2 units in either direction and hides
    // again when a change arrives at a lower speed.
    const float speed = scroll->velocity().y;
    if (engine::Object* handle = shown->find(strScrollBarFind + "/Sliding Area/Handle"))
        handle->setActive(speed > 2 || speed < -2);
}

// ---- share and close ----

void WhyItsfreeBannerScript::onShareButtonClick(engine::Object* currentButton) {
    if (!InputController::canInput()) return;
    if (currentPageCount == 1) {
        if (engine::VideoPlayer* player = thisVideoplayer.get(); player && player->isPlaying()) {
            isPlayingVideo = false;
            player->pause();
        }
        // The play button comes back only if neither replay nor the download bar is shown, as
        // those stand in its place.
        if (!isShown(btn_Replay) && !isShown(btn_Download)) {
            setShown(btn_Play, true);
            setShown(btn_Motivations, true);
        }
    }
    bounce(currentButton);
    clickSound();
    closeGate(kButtonGate);
    // At once only for a parent who came from the options page with the gate's access; anyone
    // else answers the gate first.
    if (isComeFromSetting && covered_ && AdultAccess::covers(object()))
        shareOurStory();
    else
        invoke(kNativeButtonPress, kPressDelay);
}

void WhyItsfreeBannerScript::shareOurStory() {
    if (NativeShareController* share = NativeShareController::cached())
        share->onNativeShareWithImage();
    closeGate(kButtonGate);
}

// Notes what should follow the gate before opening it, so the wish is already there once the gate
// is on screen. The gate gets a canvas with its own order, adding one if it has none, to draw
// above this screen's raised canvases.
void WhyItsfreeBannerScript::onNativeButtonPress() {
    if (GameUIController* ui = GameUIController::cached())
        ui->NextOpen_ParentShareScreen = Share::OurStoryHelp;
    StackManager* stack = StackManager::cached();
    engine::Object* gate = stack ? stack->SpawnUIScreen(kGate) : nullptr;
    if (!gate) return;
    auto* canvas = gate->getComponent<engine::Canvas>();
    if (!canvas) canvas = gate->addComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kOverStoryOrder;
}

// The close itself waits 0.3 s so that the bounce can be seen; the gate stays closed for 0.5 s,
// longer than that wait.
void WhyItsfreeBannerScript::onCloseButtonClick(engine::Object* currentButton) {
    if (!InputController::canInput()) return;
    bounce(currentButton);
    clickSound();
    closeGate(kButtonGate);
    invoke(kClosePress, kPressDelay);
}

void WhyItsfreeBannerScript::onClosePress() {
    StackManager* stack = StackManager::cached();
    // Only this screen: a popup opened over it meanwhile keeps its own close.
    if (!stack || stack->PeekScreen() != object()) return;
    // Looked up before the back step, because onDisable reads covered_ to decide whether the
    // settings panel comes back.
    covered_ = covered_ || AdultAccess::covers(object());
    // Copied before the back step, so that nothing of this object is needed once the screen has
    // gone.
    const bool restartWalkOns = !isCalledFromOther;
    stack->OnBackButtonPressed(true);
    if (restartWalkOns)
        if (auto& start = MainScreenLinks::StartAnimationFromMainScreen.get()) start();
}

// ---- the embedded player ----

void WhyItsfreeBannerScript::offerPlay() {
    setShown(btn_Motivations, true);
    setShown(btn_Play, true);
    setShown(btn_Replay, false);
}

// Tries four ways in order: resume a paused clip, play the file on the device, fetch it, or tell
// the user there is no connection. The fetch ends in OnVideoDownloadCompletedEvent, which then
// starts playback.
void WhyItsfreeBannerScript::onPlayButtonClick(engine::Object* pressed) {
    if (!InputController::canInput()) return;
    closeGate(kButtonGate, true);
    if (pressed) pressed->setActive(false);
    clickSound();
    engine::VideoPlayer* player = thisVideoplayer.get();
    // Resuming needs no more than play(): pausing leaves the progress polling, the tap area, the
    // stopped music and the wake state as they were.
    if (player && player->isPaused()) {
        setShown(btn_Motivations, false);
        isPlayingVideo = true;
        player->play();
        return;
    }
    if (storyvideo::fileOnDevice()) {
        startCoroutine("PlayVideoAfterClicked", PlayVideoAfterClicked(false));
        return;
    }
    GameUIController* ui = GameUIController::cached();
    if (ui && ui->isInternetAvailable() && storyvideo::canFetch()) {
        // The visible download bar also marks that this screen asked for the fetch; the completion
        // handler reads it.
        setShown(btn_Download, true);
        storyvideo::fetch();
        return;
    }
    // The button was hidden above in the expectation of playback, so it is given back for another
    // try.
    if (pressed) pressed->setActive(true);
    openNoInternet();
}

// Prepares the clip and starts it. It is started under a name so that onStopButtonClick can end it
// while it still waits for the player; otherwise the story would begin after the user had left the
// page.
engine::Co WhyItsfreeBannerScript::PlayVideoAfterClicked(bool IsCallFrameDelay) {
    if (IsCallFrameDelay) co_await engine::endOfFrame();
    setShown(btn_Motivations, false);
    engine::VideoPlayer* player = thisVideoplayer.get();
    if (!player) co_return;
    player->setUrl(storyvideo::path());
    player->prepare();
    engine::Ref<engine::VideoPlayer> ref(player);
    // Also true when the player has gone, so the wait ends and the check below leaves the
    // coroutine.
    auto prepared = [&ref] { return !ref.get() || ref->isPrepared(); };
    co_await engine::waitUntil(prepared);
    co_await engine::endOfFrame();
    if (!ref.get()) co_return;
    isPlayingVideo = true;
    // The story's own sound takes over from the menu music while it plays.
    stopMusicForStory();
    // The sleep time-out, the tap area and the polling are taken up only now, when playback really
    // begins, so a clip that is never prepared changes none of them.
    keepAwake(true);
    ref->play();
    setShown(btn_AllScreen, true);
    invokeRepeating(kDisplayMessage, 0.1, 0.1);
}

// Polled every 0.1 s to move the fill and to notice the end a little early. In a clip of 60 s, a
// clock of 59.5 leaves 0.5 and polling goes on; 59.8 leaves 0.2, below the margin of 0.3, and the
// replay button appears.
void WhyItsfreeBannerScript::DisplayMessage() {
    engine::VideoPlayer* player = thisVideoplayer.get();
    if (!player) return;
    const double clock = player->time();
    if (engine::Image* fill = FillBar.get())
        fill->setFillAmount(static_cast<float>(storyvideo::fill(clock, player->length())));
    if (player->length() - clock >= storyvideo::kEndMargin) return;
    cancelInvoke(kDisplayMessage);
    if (engine::Image* fill = FillBar.get()) fill->setFillAmount(1);
    if (InputController* gate = InputController::cached()) {
        if (keyboardMode())
            gate->DisableInputForDelayKeyBoard(kButtonGate);
        else
            gate->DisableInputForDelay(kButtonGate);
    }
    setShown(btn_Pause, false);
    setShown(btn_AllScreen, false);
    setShown(btn_Motivations, false);
    setShown(btn_Replay, true);
}

// The player's own end event. It sets the same buttons as DisplayMessage, since either may come
// first, and it also gives back the music and the screen time-out, which the early end leaves
// alone.
void WhyItsfreeBannerScript::OnVideoPlayFinished() {
    cancelInvoke(kDisplayMessage);
    if (engine::Image* fill = FillBar.get()) fill->setFillAmount(1);
    isPlayingVideo = false;
    closeGate(kButtonGate);
    setShown(btn_Pause, false);
    setShown(btn_AllScreen, false);
    setShown(btn_Motivations, false);
    setShown(btn_Replay, true);
    keepAwake(false);
    restoreMusic();
}

// Shows the pause button for 3 s. Taps while it is visible are ignored, so they do not lengthen
// the time.
void WhyItsfreeBannerScript::onClickAnyPlace() {
    if (!InputController::canInput()) return;
    engine::VideoPlayer* player = thisVideoplayer.get();
    if (!player || !player->isPlaying() || isShown(btn_Pause)) return;
    closeGate(kButtonGate, true);
    setShown(btn_Pause, true);
    // An earlier hide may still be pending. With a tap at 0 s, a pause, a resume and a new tap at
    // 2.5 s, the old call due at 3 s would hide the new button after half a second.
    cancelInvoke(kDisablePauseButton);
    invoke(kDisablePauseButton, 3.0);
}

void WhyItsfreeBannerScript::DisablePauseButton() {
    setShown(btn_Pause, false);
}

void WhyItsfreeBannerScript::onPauseButtonClick(engine::Object* pressed) {
    if (!InputController::canInput()) return;
    closeGate(kButtonGate, true);
    if (pressed) pressed->setActive(false);
    setShown(btn_Play, true);
    engine::VideoPlayer* player = thisVideoplayer.get();
    if (player && player->isPlaying()) {
        isPlayingVideo = false;
        player->pause();
    }
}

void WhyItsfreeBannerScript::onReplayButtonPressed(engine::Object* pressed) {
    if (!InputController::canInput()) return;
    closeGate(kButtonGate, true);
    if (pressed) pressed->setActive(false);
    clickSound();
    isPlayingVideo = false;
    if (engine::VideoPlayer* player = thisVideoplayer.get()) player->stop();
    if (!storyvideo::fileOnDevice()) return;
    // With true the coroutine waits for the end of the frame, which separates the stop() above
    // from setting the clip up again.
    startCoroutine("PlayVideoAfterClicked", PlayVideoAfterClicked(true));
}

// Ends playback in whatever state it is, including a clip still being prepared. It does not bring
// the music back: onDisable and onScreenAnim, its callers, do that right after it.
void WhyItsfreeBannerScript::onStopButtonClick() {
    cancelInvoke(kDisplayMessage);
    stopCoroutine("PlayVideoAfterClicked");
    setShown(btn_AllScreen, false);
    isPlayingVideo = false;
    if (engine::VideoPlayer* player = thisVideoplayer.get();
        player && (player->isPlaying() || player->isPaused()))
        player->stop();
    keepAwake(false);
}

void WhyItsfreeBannerScript::OnVideoDownloadProcessEvent(float process) {
    storyvideo::showDownloadProgress(btn_Download.get(), process);
}

void WhyItsfreeBannerScript::OnVideoDownloadCompletedEvent(bool isresult) {
    // Only a fetch this screen's play button asked for starts playback: the one the app starts
    // by itself may end while the play button is still offered.
    const bool askedHere = isShown(btn_Download);
    // The bar is hidden only after askedHere was read from it.
    setShown(btn_Download, false);
    StackManager* stack = StackManager::cached();
    // With a popup on top the name differs, so the story does not start playing beneath it; the
    // play button is offered instead.
    const bool onTop =
        stack && stack->GetPeekScreenName().find("OurStoryScreen") != std::string::npos;
    if (isresult && askedHere && currentPageCount == 1 && onTop) {
        startCoroutine("PlayVideoAfterClicked", PlayVideoAfterClicked(false));
        return;
    }
    // Reached after a failure, or when a finished fetch should not start playback. The notice is
    // shown only for a failure of a fetch asked for here, so a background one fails quietly.
    setShown(btn_Play, true);
    setShown(btn_Motivations, true);
    setShown(btn_Replay, false);
    if (!isresult && askedHere) openNoInternet();
}

void WhyItsfreeBannerScript::openNoInternet() {
    StackManager* stack = StackManager::cached();
    engine::Object* popup = stack ? stack->SpawnUIScreen(kNoInternet) : nullptr;
    if (!popup) return;
    auto* canvas = popup->getComponent<engine::Canvas>();
    if (!canvas) canvas = popup->addComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kOverStoryOrder;
}

// Coming back only clears the flag. The story stays paused until the user presses play.
void WhyItsfreeBannerScript::onApplicationPause(bool paused) {
    if (paused)
        pauseForFocusLoss();
    else
        isGamePause = false;
}

void WhyItsfreeBannerScript::onApplicationFocus(bool focused) {
    if (!focused)
        pauseForFocusLoss();
    else
        isGamePause = false;
}

// Losing the focus and being paused may both be reported for one interruption. The first call
// clears isPlayingVideo, so the second returns early and leaves the buttons alone.
void WhyItsfreeBannerScript::pauseForFocusLoss() {
    isGamePause = true;
    if (!isPlayingVideo) return;
    isPlayingVideo = false;
    if (engine::VideoPlayer* player = thisVideoplayer.get()) player->pause();
    setShown(btn_Play, true);
    setShown(btn_Motivations, true);
    setShown(btn_Pause, false);
}

// ---- shared steps ----

void WhyItsfreeBannerScript::keepAwake(bool playing) {
    wake_.keep(engine().service<engine::Screen>(), playing);
}

// The flag is what lets restoreMusic start the music again, so each stop is answered by one start
// at most.
void WhyItsfreeBannerScript::stopMusicForStory() {
    if (AudioManager* audio = AudioManager::cached()) audio->StopBackgroundMusicinOurStory();
    musicStopped_ = true;
}

void WhyItsfreeBannerScript::restoreMusic() {
    // Once: the menu music must not start again over itself at every page change.
    if (!musicStopped_) return;
    musicStopped_ = false;
    if (AudioManager* audio = AudioManager::cached()) audio->StartBackgroundMusicinOurStory();
}

bool WhyItsfreeBannerScript::keyboardMode() const {
    return KeyboardNavigationController::isKeyBoardNavigation.get();
}

// Closes input for the given time by the call that fits the input mode. clearSelection matters
// only in keyboard mode.
void WhyItsfreeBannerScript::closeGate(double seconds, bool clearSelection) {
    InputController* gate = InputController::cached();
    if (!gate) return;
    if (keyboardMode()) {
        gate->DisableInputForDelayKeyBoard(seconds);
        // The player's buttons hide themselves: the focus must not stay on a hidden one.
        if (clearSelection)
            if (auto* navigation = object()->getComponent<ExplicitKeyboardNavigation>())
                navigation->DeselectSelectable();
    } else {
        gate->DisableInputForDelay(seconds);
    }
}

void WhyItsfreeBannerScript::bounce(engine::Object* button) {
    if (!button) return;
    if (CommonAnimationController* anim = CommonAnimationController::cached())
        anim->Object_Scale_Animation(button, 0);
}

void WhyItsfreeBannerScript::selectSelectableAfterDelay() {
    // Asked again here, because the mode may have changed during the 0.7 s since onEnable.
    if (!keyboardMode()) return;
    if (auto* navigation = object()->getComponent<ExplicitKeyboardNavigation>())
        navigation->SelectFirstSelectable();
}

// Connects the template's field names with the members. Only the listed members are registered;
// totalPageCount, for one, is not. A new field the template should fill needs its own entry.
void registerWhyItsfreeBannerScriptType(engine::ComponentRegistry& registry) {
    registry.add<WhyItsfreeBannerScript>(
        "WhyItsfreeBannerScript", [](engine::Fields<WhyItsfreeBannerScript>& f) {
            using W = WhyItsfreeBannerScript;
            f.field("screenContainer", &W::screenContainer)
                .field("dotContainer", &W::dotContainer)
                .field("btnPreviousArrow", &W::btnPreviousArrow)
                .field("btnNextArrow", &W::btnNextArrow)
                .field("enableDots", &W::enableDots)
                .field("disableDots", &W::disableDots)
                .field("enableVideoIcon", &W::enableVideoIcon)
                .field("disableVideoIcon", &W::disableVideoIcon)
                .field("currentScreenHandle", &W::currentScreenHandle)
                .field("IsResizableOurstoryScreen", &W::IsResizableOurstoryScreen)
                .field("isCalledFromOther", &W::isCalledFromOther)
                .field("strScrollviewFind", &W::strScrollviewFind)
                .field("strScrollBarFind", &W::strScrollBarFind)
                .field("thisVideoplayer", &W::thisVideoplayer)
                .field("btn_Play", &W::btn_Play)
                .field("btn_Pause", &W::btn_Pause)
                .field("btn_Download", &W::btn_Download)
                .field("btn_Motivations", &W::btn_Motivations)
                .field("btn_Replay", &W::btn_Replay)
                .field("btn_AllScreen", &W::btn_AllScreen)
                .field("FillBar", &W::FillBar);
        });
}

/*
 * Runs the first-launch help popup over the main menu: numbered pages that slide sideways, a last
 * page in two parts, and buttons that open the story screen or its video. Button handlers check
 * the input gate and mostly end in onScreenAnim, which owns the page number, the mask and the
 * slide. The popup also borrows the menu's settings button, disabling it in start and lifting it
 * above the mask on page 3; onDisable gives it back. In keyboard mode the focus is set again after
 * a page change and on return from the story screen.
 */
#include "shell/ChangeLanguageHelp.h"

#include <functional>

#include "engine/anim/Easing.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/StackManager.h"
#include "shell/MainScreen.h"
#include "shell/MainScreenLinks.h"
#include "shell/MainScreenNavigation.h"

namespace {

constexpr const char* kPopupName = "changeLanguageInitialHelpPopup";
constexpr const char* kStoryVideo = "OurStory_Video";
constexpr const char* kMask = "Screen-3/maskContainer";
constexpr const char* kSelectFirstSelectable = "SelectFirstSelectable";

// Page changes: the gate closes for 0.8 s, a page slides for 0.5 s and the change ends 0.6 s
// after it began.
constexpr double kPageGate = 0.8;
constexpr double kSlide = 0.5;
constexpr double kSlideEnd = 0.6;
// The leaving page travels this far in the same 0.5 s in which the arriving one crosses one screen
// width, so it moves faster on screens narrower than 3000.
constexpr float kSlideOut = 3000;
constexpr int kMaskPage = 3;
constexpr int kLiftedOrder = 5;
constexpr int kButtonOrder = 1;
// Above kLiftedOrder, so the story screen also covers the settings button while that is lifted
// over the mask.
constexpr int kStoryOrder = 8;

bool keyboardMode() {
    return KeyboardNavigationController::isKeyBoardNavigation.get();
}

// Visits the whole tree below `root`, depth first, and calls `fn` for every match, not just the
// first; `root` itself is not tested. It must not be null, and `fn` must not add or remove
// children, as the lists are being walked.
void forEachNamed(engine::Object* root, const std::string& name,
                  const std::function<void(engine::Object*)>& fn) {
    for (engine::Object* child : root->children()) {
        if (child->name() == name) fn(child);
        forEachNamed(child, name, fn);
    }
}

}  // namespace

void ChangeLanguageHelp::awake() {
    InputController::Instance()->IsIntialHelpEnable = true;
    bindMethod(kSelectFirstSelectable, [this] { SelectFirstSelectable(); });
    bindButtons();
}

// Binds by object name throughout the popup, so a button repeated on several pages works on each
// of them. A name listed here needs its twin in onDestroy, which leaves the click events again.
void ChangeLanguageHelp::bindButtons() {
    const std::pair<const char*, void (ChangeLanguageHelp::*)()> handlers[] = {
        {"btn_nextPage", &ChangeLanguageHelp::onNextButtonClick},
        {"btn_previousPage", &ChangeLanguageHelp::onPreviousButtonClick},
        {"btn_Help", &ChangeLanguageHelp::onButtonClick},
        {"btn_OurStory", &ChangeLanguageHelp::onOurStoryButtonClick},
        {"btn_PlayVideo", &ChangeLanguageHelp::onPlayVideoButtonClick},
    };
    for (const auto& [name, handler] : handlers)
        forEachNamed(object(), name, [this, handler = handler](engine::Object* o) {
            // The member pointer is copied into the click handler, since the table it comes from
            // is gone when this method returns.
            if (auto* button = o->getComponent<engine::Button>())
                button->onClick.join([this, handler] { (this->*handler)(); }, this);
        });
}

void ChangeLanguageHelp::onDestroy() {
    for (const char* name :
         {"btn_nextPage", "btn_previousPage", "btn_Help", "btn_OurStory", "btn_PlayVideo"})
        forEachNamed(object(), name, [this](engine::Object* o) {
            if (auto* button = o->getComponent<engine::Button>()) button->onClick.leaveAll(this);
        });
}

// Null while there is no main screen or it has no such button, so callers test the result before
// they touch it.
engine::Object* ChangeLanguageHelp::settingsButton() const {
    MainScreen* menu = MainScreen::Instance->get();
    return menu ? menu->buttonSettings.get() : nullptr;
}

// Null also for a number without an object, which onScreenAnim uses to refuse a step.
engine::Object* ChangeLanguageHelp::page(int number) const {
    engine::Object* container = screenContainer.get();
    return container ? container->find("Screen-" + std::to_string(number)) : nullptr;
}

void ChangeLanguageHelp::start() {
    // Any number other than 3 takes the mask off and leaves the settings button in the menu's own
    // drawing order.
    showMaskLayer(2);
    if (engine::Text* text = completeHelpText.get()) text->object()->setActive(false);
    if (engine::Object* part2 = settingHelpPart2.get()) part2->setActive(false);
    if (engine::Object* settings = settingsButton())
        if (auto* control = settings->getComponent<engine::Selectable>())
            control->setInteractable(false);
}

void ChangeLanguageHelp::onEnable() {
    StackManager::OnScreenStatusUpdatedEvent->join(
        [this](bool isStatus, std::string screenName) {
            OnScreenStatusUpdatedEventFire(isStatus, screenName);
        },
        this);
}

// Undoes what start, awake and showMaskLayer changed outside the popup, whichever way it closes:
// the settings button's order and interactability, and the help flag on the input controller. The
// menu is then told the help was shown, and in keyboard mode it gets the focus back.
void ChangeLanguageHelp::onDisable() {
    if (engine::Object* settings = settingsButton()) {
        if (auto* canvas = settings->getComponent<engine::Canvas>()) {
            canvas->sortingOrder = kButtonOrder;
            canvas->overrideSorting = false;
        }
        if (auto* control = settings->getComponent<engine::Selectable>())
            control->setInteractable(true);
    }
    if (MainScreen* menu = MainScreen::Instance->get()) {
        menu->isAppLaunchHelpShow = true;
        menu->CallOtherSpineAnim();
    }
    if (keyboardMode())
        if (MainScreenNavigation* navigation = MainScreenNavigation::Instance->get())
            navigation->MainMenuSelectFirstSelectable();
    if (InputController* gate = InputController::cached()) gate->IsIntialHelpEnable = false;
    // Pairs with the join in onEnable; without it the event would still call into a disabled
    // popup, and enabling it again would join a second handler.
    StackManager::OnScreenStatusUpdatedEvent->leaveAll(this);
}

// `pageCount` is the page to dress for: 3 shows the mask and lifts the settings button to order 5,
// and any other value, such as the 0 passed at the start of a page change, takes both away.
void ChangeLanguageHelp::showMaskLayer(int pageCount) {
    if (engine::Object* container = screenContainer.get())
        if (engine::Object* mask = container->find(kMask)) mask->setActive(pageCount == kMaskPage);
    if (engine::Object* settings = settingsButton())
        if (auto* canvas = settings->getComponent<engine::Canvas>()) {
            // Lifted out of the menu's drawing only over the mask: at order 1 of its own the
            // button would draw over every popup that opens over the menu.
            canvas->overrideSorting = pageCount == kMaskPage;
            canvas->sortingOrder = pageCount == kMaskPage ? kLiftedOrder : kButtonOrder;
        }
}

void ChangeLanguageHelp::OnScreenStatusUpdatedEventFire(bool, const std::string& screenName) {
    if (!keyboardMode()) return;
    if (screenName != kPopupName) {
        // Only other screens are remembered, so when the popup itself is reported this still holds
        // the screen that was reported before it.
        previousScreenName = screenName;
        return;
    }
    if (previousScreenName.find("OurStoryScreen") == std::string::npos) return;
    KeyboardNavigationController::Instance()->ResetHighlightImageProperties();
    // Runs through the name bound in awake, one second later; SelectFirstSelectable checks the
    // keyboard mode again because it may have changed by then.
    invoke(kSelectFirstSelectable, 1.0);
}

void ChangeLanguageHelp::SelectFirstSelectable() {
    if (!keyboardMode()) return;
    if (auto* navigation = object()->getComponent<ExplicitKeyboardNavigation>())
        navigation->SelectFirstSelectable();
}

void ChangeLanguageHelp::resetKeyboardFocus() {
    if (!keyboardMode()) return;
    auto* navigation = object()->getComponent<ExplicitKeyboardNavigation>();
    if (!navigation) return;
    // The remembered control may sit on the page or part that was just hidden, so it is forgotten
    // before the first one is selected.
    navigation->LastSelected = {};
    KeyboardNavigationController::Instance()->ResetHighlightImageProperties();
    navigation->SelectFirstSelectable();
}

void ChangeLanguageHelp::onNextButtonClick() {
    if (!InputController::canInput()) return;
    startCoroutine(onScreenAnim(true));
}

void ChangeLanguageHelp::onPreviousButtonClick() {
    if (!InputController::canInput()) return;
    startCoroutine(onScreenAnim(false));
}

// Handles every page step. Next on page 3 swaps its two parts in place, next after that closes the
// popup, and the other steps slide between two page objects. currentPageCount is 4 while the
// second part of page 3 is showing, though no fourth page object stands behind it.
engine::Co ChangeLanguageHelp::onScreenAnim(bool isNextClick) {
    auto* screen = engine().service<engine::Screen>();
    const float width = screen ? static_cast<float>(screen->width()) : 1920.0f;
    if (engine::Text* text = completeHelpText.get()) text->object()->setActive(false);
    showMaskLayer(0);
    if (keyboardMode())
        InputController::Instance()->DisableInputForDelayKeyBoard(kPageGate);
    else
        InputController::Instance()->DisableInputForDelay(kPageGate);
    // A running slide owns the page number and the mask until its 0.6 s are over and sets both at
    // its end, so a second call must not start moving the same pages.
    if (isAnimation) co_return;
    AudioManager::Instance()->PlayButtonClickSound();

    const int from = currentPageCount;
    if (isNextClick && from == kMaskPage) {
        // The mask went off at the top of this method, but both parts belong to page 3, so it is
        // put back.
        showMaskLayer(kMaskPage);
        if (engine::Object* part1 = settingHelpPart1.get()) part1->setActive(false);
        if (engine::Object* part2 = settingHelpPart2.get()) part2->setActive(true);
        // Path and loaded sprite change together, so that the dots do not keep their former
        // pictures.
        if (engine::Image* dot = Paging_1.get()) {
            dot->spritePath = PagingDisable;
            dot->sprite = nullptr;
        }
        if (engine::Image* dot = Paging_2.get()) {
            dot->spritePath = PagingEnable;
            dot->sprite = nullptr;
        }
        currentPageCount = kMaskPage + 1;
        resetKeyboardFocus();
        co_return;
    }
    if (isNextClick && from > kMaskPage) {
        AudioManager::Instance()->PlayButtonClickSound();
        StackManager::Instance()->OnBackButtonPressed(true);
        co_return;
    }
    // A slide needs both page objects; a page that does not exist is refused (the back step
    // from the second part of page 3 and below page 2 have none).
    const int to = isNextClick ? from + 1 : from - 1;
    engine::Object* out = page(from);
    engine::Object* in = page(to);
    if (!out || !in || (!isNextClick && from > kMaskPage)) {
        showMaskLayer(from);
        co_return;
    }
    // Set only after the refusals above, as an early return past this line would leave it true and
    // block every later page change.
    isAnimation = true;
    engine::doAnchorPosX(*out, isNextClick ? -kSlideOut : kSlideOut, kSlide)
        .setEase(engine::Ease::Linear);
    // Placed off screen before it is activated, so it never shows at its old position. On a 1920
    // wide screen next starts it at 1920 and back at -1920, and both slide to 0.
    in->transform().anchoredPosition = {isNextClick ? width : -width, 0};
    in->setActive(true);
    engine::doAnchorPosX(*in, 0, kSlide).setEase(engine::Ease::Linear);
    // Outlasts the 0.5 s tweens by 0.1 s, so the old page is hidden only once it has left. The
    // page number changes after that too: during the slide it is still the old one.
    co_await engine::waitForSeconds(kSlideEnd);
    out->setActive(false);
    currentPageCount = to;
    showMaskLayer(currentPageCount);
    resetKeyboardFocus();
    isAnimation = false;
}

void ChangeLanguageHelp::onButtonClick() {
    if (!InputController::canInput()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    // A second tap restarts the text from transparent; without the stop, the earlier run would
    // fade it out in the middle of the new showing.
    stopCoroutine("showAnim");
    startCoroutine("showAnim", showAnim());
}

engine::Co ChangeLanguageHelp::showAnim() {
    engine::Text* text = completeHelpText.get();
    if (!text) co_return;
    text->object()->setActive(true);
    text->color.a = 0;
    engine::doFade(*text, 1, 0.5);
    // Half a second of fading in and four seconds of reading. The fade out then ends 5 s after the
    // tap, and the object stays active but transparent until a page change switches it off.
    co_await engine::waitForSeconds(0.5 + 4.0);
    // Fetched again, because the text may have been destroyed during the wait.
    if (engine::Text* still = completeHelpText.get()) engine::doFade(*still, 0, 0.5);
}

void ChangeLanguageHelp::openStoryScreen() {
    MainScreen* menu = MainScreen::Instance->get();
    // Despite its name, the call hands back the story screen's object; without a menu or a story
    // there is nothing to raise.
    engine::Object* story = menu ? menu->UpdateResolution() : nullptr;
    if (!story) return;
    if (auto* canvas = story->getComponent<engine::Canvas>()) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = kStoryOrder;
    }
    MainScreenLinks::setStoryCalledFromOther(story);
}

void ChangeLanguageHelp::onOurStoryButtonClick() {
    if (!InputController::canInput()) return;
    openStoryScreen();
    InputController::Instance()->IsIntialHelpEnable = false;
    // Asks the gate once more, so the help moves on only if it is still open after the story
    // screen was opened.
    onNextButtonClick();
}

void ChangeLanguageHelp::onPlayVideoButtonClick() {
    InputController::Instance()->IsIntialHelpEnable = false;
    auto* prefs = engine().service<engine::Preferences>();
    // Video counts as supported unless the preference is stored as 0; without a preferences
    // service the video is opened as well.
    if (!prefs || prefs->getInt("IsDeviceSupportVideo", 1) != 0) {
        // Only a count of 0 becomes 1, so a higher stored count is not set back.
        if (prefs && prefs->getInt("AppLaunchCountForOurHelpStory_Video", 0) == 0)
            (void)prefs->setInt("AppLaunchCountForOurHelpStory_Video", 1);
        // The button ignores the gate, so a quick second tap must not stack a second player.
        StackManager* stack = StackManager::Instance();
        if (stack->GetPeekScreenName() != kStoryVideo) stack->SpawnUIScreen(kStoryVideo);
    } else {
        openStoryScreen();
    }
    // Stored before the menu is asked to update its badge, whichever of the two screens was
    // opened.
    if (prefs) (void)prefs->setInt("BadgeForWhyItsFree", 1);
    if (MainScreen* menu = MainScreen::Instance->get()) menu->SetBadgeAnimation();
    onNextButtonClick();
}

// The strings are the names under which the fields are filled from outside the class, so they have
// to stay as they are even if a member is renamed. Running state such as currentPageCount is not
// among them.
void registerChangeLanguageHelpType(engine::ComponentRegistry& registry) {
    registry.add<ChangeLanguageHelp>(
        "ChangeLanguageHelp", [](engine::Fields<ChangeLanguageHelp>& f) {
            f.field("screenContainer", &ChangeLanguageHelp::screenContainer)
                .field("completeHelpText", &ChangeLanguageHelp::completeHelpText)
                .field("btnSetting", &ChangeLanguageHelp::btnSetting)
                .field("settingHelpPart1", &ChangeLanguageHelp::settingHelpPart1)
                .field("settingHelpPart2", &ChangeLanguageHelp::settingHelpPart2)
                .field("Paging_1", &ChangeLanguageHelp::Paging_1)
                .field("Paging_2", &ChangeLanguageHelp::Paging_2)
                .field("PagingEnable", &ChangeLanguageHelp::PagingEnable)
                .field("PagingDisable", &ChangeLanguageHelp::PagingDisable);
        });
}

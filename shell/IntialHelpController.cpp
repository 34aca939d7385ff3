/*
 * Picks the first-run popup for the main menu from the launch number and a few stored flags. The
 * launch is counted once, by whoever asks first, and the keyboard help, when due, postpones the
 * decision until it closes. Where no popup is due, a delayed call lets the main menu carry on.
 * Other layers reach these methods through links filled at registration.
 */
#include "shell/IntialHelpController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "foundation/keyboard/KeyboardLinks.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/profiles/ProfileLinks.h"
#include "foundation/screens/StackManager.h"
#include "shell/ChangeLanguageHelp.h"
#include "shell/MainScreen.h"
#include "shell/MainScreenLinks.h"
#include "shell/MainScreenNavigation.h"

namespace {

// Awake binds the follow-up under this name and scheduleFollowUp invokes it by the same name, so
// both must use this constant.
constexpr const char* kFollowUp = "CallMainScreenAnimationAfterSometime";
constexpr double kFollowUpDelay = 0.2;

constexpr const char* kMainScreen = "MainScreen";
constexpr const char* kKeyboardHelp = "KeyBoardIntialHelp";
constexpr const char* kHelpPages = "changeLanguageInitialHelpPopup";
constexpr const char* kMoreAppsHint = "MoreAppsInitialHelpPopup";
constexpr const char* kStoryHint = "OurStoryInitialHelpPopup";
constexpr const char* kFollowUsHint = "FollowUsInitialHelpPopup";

bool keyboardMode() {
    // The flag is class-wide, so a live controller is required as well before it counts.
    return KeyboardNavigationController::cached() &&
           KeyboardNavigationController::isKeyBoardNavigation.get();
}

}  // namespace

void IntialHelpController::serviceAwake() {
    nameAfterService();
    bindMethod(kFollowUp, [this] { CallMainScreenAnimationAfterSometime(); });
}

void IntialHelpController::start() {
    launchCount();
}

int IntialHelpController::launchCount() {
    // With 4 stored, the first call stores and returns 5, and later calls return 5 without
    // writing. The guard belongs to this instance, so the number holds as long as one controller
    // lives through the run. Without preferences the result is 1, as on a first launch.
    if (!counted_) {
        counted_ = true;
        LaunchCountForInitalHelp = pref(kLaunchCounter, 0) + 1;
        setPref(kLaunchCounter, LaunchCountForInitalHelp);
    }
    return LaunchCountForInitalHelp;
}

int IntialHelpController::pref(const char* key, int fallback) const {
    auto* prefs = engine().service<engine::Preferences>();
    return prefs ? prefs->getInt(key, fallback) : fallback;
}

void IntialHelpController::setPref(const char* key, int value) {
    // A write that fails or finds no service is not reported; the next run then decides from the
    // older values.
    if (auto* prefs = engine().service<engine::Preferences>()) (void)prefs->setInt(key, value);
}

void IntialHelpController::CheckForHelp() {
    KeyboardNavigationController* keyboard = KeyboardNavigationController::cached();
    if (keyboard && KeyboardNavigationController::isKeyBoardNavigation.get() &&
        keyboard->isKeyBoardHelpShowingOnLaunch) {
        // Returns without deciding, because the closing keyboard help calls InitialHelp itself;
        // going on here would put two popups over the menu.
        CallKeyboardIntialHelp();
        return;
    }
    InitialHelp();
}

void IntialHelpController::CallKeyboardIntialHelp() {
    if (engine::Object* help = StackManager::Instance()->SpawnUIScreen(kKeyboardHelp))
        help->setActive(true);
}

// On a new installation launch 1 moves the help step from 1 to 2, launch 2 moves it to 3, launches
// 3 and 4 only carry on, and launch 5 may show the story hint. A second call in the same run finds
// the flags already changed and ends in the follow-up.
void IntialHelpController::InitialHelp() {
    const int launch = launchCount();
    if (pref(kLanguageFlowShown, 0) == 0 && launch == 1) {
        SetPrefsForSelectLanguageFlow();
        return;
    }
    if (pref(kHelpStep, 1) == 2 && launch == 2) {
        // The value 0 lets the hint through. With another value the step still moves to 3, as if
        // the hint had had its turn.
        if (MultiUserController::Instance()->GetCurrentChildValueInt("isMoreApps") == 0) {
            InvokeMoreAppsInitialHelp();
            return;
        }
        setPref(kHelpStep, 3);
        scheduleFollowUp();
        return;
    }
    // Tests for exactly this launch, so a story hint missed here is not made up for later.
    if (launch == 5) {
        if (pref(kStoryHelpShown, 0) == 0 && pref(kStoryVideoShown, 0) == 0) {
            InvokeOurStoryHelp();
            return;
        }
        scheduleFollowUp();
        return;
    }
    carryOnWithoutPopup();
}

// Call this only when no popup opened: a popup starts the follow-up itself on closing, and the
// menu would get it twice.
void IntialHelpController::carryOnWithoutPopup() {
    if (keyboardMode())
        if (MainScreenNavigation* navigation = MainScreenNavigation::Instance->get())
            navigation->MainMenuSelectFirstSelectable();
    scheduleFollowUp();
}

void IntialHelpController::scheduleFollowUp() {
    invoke(kFollowUp, kFollowUpDelay);
}

void IntialHelpController::SetPrefsForSelectLanguageFlow() {
    if (pref(kLanguageFlowShown, 0) != 0) return;
    // Both flags are stored before the popup is tried. If another screen is on top or the template
    // does not open, later launches do not offer the pages again.
    setPref(kLanguageFlowShown, 1);
    if (pref(kHelpStep, 1) != 1) return;
    setPref(kHelpStep, 2);
    StackManager* stack = StackManager::Instance();
    if (stack->GetPeekScreenName() != kMainScreen) return;
    engine::Object* popup = stack->SpawnUIScreen(kHelpPages);
    if (!popup) return;
    engine::Transform& t = popup->transform();
    // Anchors in opposite corners stretch the popup with its parent, and the zero offset from a
    // middle pivot keeps it centred.
    t.anchoredPosition = {0, 0};
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.pivot = {0.5f, 0.5f};
}

void IntialHelpController::InvokeMoreAppsInitialHelp() {
    // Stored first, so the step is used up whether or not the hint opens.
    setPref(kHelpStep, 3);
    // A hint that cannot open must not leave the menu without its walk-ons and hints.
    if (!StackManager::Instance()->SpawnUIScreen(kMoreAppsHint)) carryOnWithoutPopup();
}

void IntialHelpController::InvokeOurStoryHelp() {
    if (pref(kStoryHelpShown, 0) == 0) setPref(kStoryHelpShown, 1);
    if (!StackManager::Instance()->SpawnUIScreen(kStoryHint)) carryOnWithoutPopup();
}

void IntialHelpController::InvokeFollowUsInitialHelp() {
    StackManager::Instance()->SpawnUIScreen(kFollowUsHint);
}

void IntialHelpController::CallMainScreenAnimationAfterSometime() {
    // Looked up when the delayed call runs, since the menu may have closed in the meantime.
    if (MainScreen* menu = MainScreen::Instance->get()) menu->CallOtherSpineAnim();
}

void registerInitialHelpTypes(engine::ComponentRegistry& registry) {
    registry.add<IntialHelpController>("IntialHelpController");
    registerChangeLanguageHelpType(registry);
    // The links are also called while the stage is torn down, after the service is gone.
    MainScreenLinks::CheckForHelp = [] {
        if (IntialHelpController* help = IntialHelpController::cached()) help->CheckForHelp();
    };
    KeyboardLinks::InitialHelp = [] {
        if (IntialHelpController* help = IntialHelpController::cached()) help->InitialHelp();
    };
    // A profile that asks before the start step triggers the counting itself, so it reads the real
    // number and not 0.
    ProfileLinks::launchCountForInitalHelp = [] {
        return IntialHelpController::Instance()->launchCount();
    };
}

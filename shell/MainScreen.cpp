/*
 * Runs the main menu: it lays out the mode buttons for the current child, starts the tapped mode,
 * and opens the parents' screens, help and hints. A tap passes the input gate, records the choice
 * in GameUIController, and schedules a named step that asks StackManager to open the next screen
 * after the press effect. The names are bound in awake, so that must run before any invoke.
 * Profile events from MultiUserController drive layout and badges while the menu is enabled. The
 * logo intro holds the gate closed, and onDisable has to release it if the menu is hidden midway.
 */
#include "shell/MainScreen.h"

#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/device/ResolutionDetector.h"
#include "foundation/effects/ParticleSpawner.h"
#include "foundation/input/InputController.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/profiles/ProfileLinks.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "foundation/screens/StackManager.h"
#include "shell/GameUIController.h"
#include "shell/MainScreenLinks.h"
#include "shell/ParentSectionScript.h"

namespace {

using Route = GameUIController::NEXTSCREEN_FROMPARENTSECTION;
using Share = GameUIController::NEXTOPEN_PARENTSHARESCREEN;

constexpr const char* kGameplayModes = "GameplayModes";
constexpr const char* kWaysToSupportUs = "WaysToSupportUs";
constexpr const char* kParentSection = "ParentSectionPopUp";

// Input gate times a child would notice: a mode start keeps the gate closed through the book
// and the opening of "GamePlay"; a picker or a parents' entry only against a double tap.
constexpr double kModeStartGate = 2.5;
constexpr double kPickerGate = 0.5;
// The gate closes when the delay starts, so after "GamePlay" is requested at 0.8 s it stays closed
// for another 1.7 s of the 2.5 s.
constexpr double kBookToGamePlay = 0.8;

// The delayed steps, by name.
constexpr const char* kStartGame = "StartGame";
constexpr const char* kSpawnCategoryPopup = "SpawnCategoryPopup";
constexpr const char* kSpawnSelectVideoPopup = "SpawnSelectVideoPopup";
constexpr const char* kSpawnBalloonModePopup = "spawnBalloonModePopup";
constexpr const char* kShowSelectRhyme = "showSelectRhyme";
constexpr const char* kShowSelectRhymePopup = "showSelectRhymePopup";
constexpr const char* kOnSetting = "onSetting";
constexpr const char* kOnWhyItsFree = "onWhyItsFree";
constexpr const char* kOnMoreApps = "onMoreApps";
constexpr const char* kPlayModeBadgeSet = "playModeBadgeSet";
constexpr const char* kIdle = "startGamePlaymodeIdolAnimation";
constexpr const char* kInitialHelp = "showInitialHelpPopupConditions";
constexpr const char* kCallOtherSpineAnim = "CallOtherSpineAnim";
constexpr const char* kOnCurrentChildChange = "onCurrentChildChange";
constexpr const char* kShowHandAnim = "showHandAnim";
constexpr const char* kShowWaytoSupportUs = "ShowWaytoSupportUs";
constexpr const char* kDisableWayToSupportUs = "DisableWayToSupportUs";
// Scheduled by start on keyboard devices alone; touch devices keep the navigation they were given.
constexpr const char* kRuntimeNavigation = "runtimeNavigationAssignForMoreAppAndGiftButton";

// App-wide preference keys read here.
constexpr const char* kBadgeForWhyItsFree = "BadgeForWhyItsFree";
constexpr const char* kBadgeForMoreAppChild = "BadgeForMoreAppChild";
constexpr const char* kBadgeForMoreAppParent = "BadgeForMoreAppParent";
constexpr const char* kDisLikeCounter = "DisLikeCounter";
constexpr const char* kRateUsDone = "RateUsDone";
constexpr const char* kIsSettingScreenOpenAnyTime = "IsSettingScreenOpenAnyTime";
// Fallback source for launchCount, read when ProfileLinks supplies no counter.
constexpr const char* kLaunchCounter = "CurrentLaunchCountForInitalHelp";

// Strips blanks, tabs and line ends from both ends: " Main_Right\n" gives "Main_Right". Text made
// up of such characters alone returns early as an empty string, which is why the second search
// can't fail.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The television button of video mode, outside "GameplayModes".
constexpr const char* kVideoModeButton = "btn-VideoMode";

}  // namespace

// ---- tables ----

const std::vector<engine::Vec2>& MainScreen::layoutFor(int shownButtons) {
    // The row index is the number of buttons, so row 0 is empty and each row holds exactly as many
    // places as its index. An odd count puts the last button alone: with 3 shown, two sit at y 84
    // and the third is centred at (0, -43). A new row needs kMaxModeButtons raised with it.
    static const std::array<std::vector<engine::Vec2>, kMaxModeButtons + 1> kLayouts = {{
        {},
        {{0, 0}},
        {{0, 75}, {0, -55}},
        {{-142, 84}, {142, 84}, {0, -43}},
        {{-142, 84}, {142, 84}, {-142, -43}, {142, -43}},
        {{-142, 110}, {142, 110}, {-142, 0}, {142, 0}, {0, -110}},
        {{-142, 110}, {142, 110}, {-142, 0}, {142, 0}, {-142, -110}, {142, -110}},
        {{-142, 110}, {142, 110}, {-142, 0}, {142, 0}, {-142, -110}, {142, -110}, {-21, -218}},
    }};
    // Out-of-range counts are clamped, so -1 gives the empty row and 9 gives the seven places.
    if (shownButtons < 0) shownButtons = 0;
    if (shownButtons > kMaxModeButtons) shownButtons = kMaxModeButtons;
    return kLayouts[shownButtons];
}

// Maps the name of a button object to the method that starts its mode. The keys must match the
// object names under "GameplayModes"; an unknown name gives nullptr, and bindButtons then logs it
// and leaves that button unbound.
MainScreen::Launcher MainScreen::launcherFor(const std::string& buttonName) {
    static const std::map<std::string, Launcher> kLaunchers = {
        {"PhoneMode", &MainScreen::OnPhoneModeClicked},
        {"PictureMode", &MainScreen::OnPictureModeClicked},
        {"VideoMode", &MainScreen::OnVisibleModeGamePlay},
        {"BubblePopMode", &MainScreen::OnBalloonModeClicked},
        {"FireWorkMode", &MainScreen::OnFireWordModeClicked},
        {"PianoMode", &MainScreen::OnPianoModeClicked},
        {"RhymesMode", &MainScreen::OnRhymesModeClicked},
        {"PlayRhymesMode", &MainScreen::OnPlayRhymesModeClicked},
    };
    auto found = kLaunchers.find(buttonName);
    return found == kLaunchers.end() ? nullptr : found->second;
}

// Picks the story screen by aspect ratio, both bounds included. A 16:9 display (about 1.778) gets
// "OurStoryScreen", while 4:3 (about 1.33) and 19.5:9 (about 2.17) get "OurStoryScreen_Windows".
const char* MainScreen::storyScreenFor(float aspectRatio) {
    return aspectRatio >= 1.77f && aspectRatio <= 2.0f ? "OurStoryScreen"
                                                       : "OurStoryScreen_Windows";
}

// ---- lifecycle ----

void MainScreen::awake() {
    // The first live menu becomes the shared instance; a second one waking while it lives doesn't
    // replace it.
    if (!Instance->get()) Instance = engine::Ref<MainScreen>(this);
    if (!audioSource) audioSource = engine::AudioSource::findOrAdd(*object());
    if (modeButtonSound) audioSource->setClip(modeButtonSound);
    // A list that is already filled is kept; otherwise it is collected from the mode buttons that
    // carry an Animator. The idle wiggle draws from this list.
    if (gameplayModes.empty())
        for (engine::Object* button : modeButtons())
            if (auto* animator = button->getComponent<engine::Animator>())
                gameplayModes.emplace_back(animator);

    // invoke, cancelInvoke and isInvoking find a step by its string, so each delayed step has to
    // be bound here under the same constant that schedules it.
    bindMethod(kStartGame, [this] { StartGame(); });
    bindMethod(kSpawnCategoryPopup, [this] { SpawnCategoryPopup(); });
    bindMethod(kSpawnSelectVideoPopup, [this] { SpawnSelectVideoPopup(); });
    bindMethod(kSpawnBalloonModePopup, [this] { spawnBalloonModePopup(); });
    bindMethod(kShowSelectRhyme, [this] { showSelectRhyme(); });
    bindMethod(kShowSelectRhymePopup, [this] { showSelectRhymePopup(); });
    bindMethod(kOnSetting, [this] { onSetting(); });
    bindMethod(kOnWhyItsFree, [this] { onWhyItsFree(); });
    bindMethod(kOnMoreApps, [this] { onMoreApps(); });
    bindMethod(kPlayModeBadgeSet, [this] { playModeBadgeSet(); });
    bindMethod(kIdle, [this] { startGamePlaymodeIdolAnimation(); });
    bindMethod(kInitialHelp, [this] { showInitialHelpPopupConditions(); });
    bindMethod(kCallOtherSpineAnim, [this] { CallOtherSpineAnim(); });
    bindMethod(kOnCurrentChildChange, [this] { onCurrentChildChange(); });
    bindMethod(kShowHandAnim, [this] { showHandAnim(); });
    bindMethod(kShowWaytoSupportUs, [this] { ShowWaytoSupportUs(); });
    bindMethod(kDisableWayToSupportUs, [this] { DisableWayToSupportUs(); });
    bindMethod(kRuntimeNavigation, [this] { runtimeNavigationAssignForMoreAppAndGiftButton(); });

    // The screen stack asks the live menu; a destroyed one agrees and reopens nothing.
    ScreenStackHooks& hooks = ScreenStackHooks::of(engine());
    // The hooks capture no menu pointer and look up Instance at each call, so they stay usable
    // after this object is gone.
    hooks.mainScreenOnBackButton = [] {
        MainScreen* menu = Instance->get();
        return menu ? menu->OnBackButton() : true;
    };
    hooks.spawnSelectRhymes = [](bool covered) {
        if (MainScreen* menu = Instance->get()) menu->SpawnSelectRhymes(covered);
    };
    bindButtons();
}

// Joins the click handlers, all keyed by this, and remembers each bound object in boundButtons_ so
// that unbindButtons can undo the work. A mode button that can't be bound is logged and skipped,
// and the others still work.
void MainScreen::bindButtons() {
    for (engine::Object* button : modeButtons()) {
        Launcher launcher = launcherFor(button->name());
        engine::Button* control = button->getComponent<engine::Button>();
        if (!launcher || !control) {
            engine::Log::error("MainScreen: the mode button '" + button->name() +
                               "' has no launcher or no button");
            continue;
        }
        // The handler holds a Ref and resolves it at click time, so a button destroyed in the
        // meantime gives null and the click is dropped.
        engine::Ref<engine::Object> target(button);
        control->onClick.join(
            [this, launcher, target] {
                engine::Object* b = target.get();
                if (!b) return;
                // The particles come before the launcher and so appear even when the launcher
                // turns the tap away because the gate is closed.
                ButtonClickParticles(b);
                (this->*launcher)(b);
            },
            this);
        boundButtons_.push_back(target);
    }
    // Parents' entries are optional: a missing object or Button is skipped without a log entry.
    // They get no click particles; parentsEntry scales the button instead.
    auto bindEntry = [this](const engine::Ref<engine::Object>& entry,
                            void (MainScreen::*handler)(engine::Object*)) {
        engine::Object* o = entry.get();
        engine::Button* control = o ? o->getComponent<engine::Button>() : nullptr;
        if (!control) return;
        engine::Ref<engine::Object> target(o);
        control->onClick.join(
            [this, handler, target] {
                if (engine::Object* b = target.get()) (this->*handler)(b);
            },
            this);
        boundButtons_.push_back(target);
    };
    bindEntry(buttonSettings, &MainScreen::onSettingPressed);
    bindEntry(WhyItsFreeButton, &MainScreen::onWhyItsFreePressed);
    bindEntry(MoreAppButton, &MainScreen::onMoreAppsPressed);
    // This button lies outside the container that modeButtons walks, so it needs its own binding,
    // but it shares the launcher of "VideoMode".
    if (engine::Object* video = object()->find(kVideoModeButton))
        if (engine::Button* control = video->getComponent<engine::Button>()) {
            engine::Ref<engine::Object> target(video);
            control->onClick.join(
                [this, target] {
                    if (engine::Object* b = target.get()) OnVisibleModeGamePlay(b);
                },
                this);
            boundButtons_.push_back(target);
        }
    // The no-connection indicator of keyboard devices opens the no-connection popup.
    if (engine::Object* wifi = object()->find("btn-Wifi"))
        if (engine::Button* control = wifi->getComponent<engine::Button>()) {
            control->onClick.join([this] { onWifiButtonClick(); }, this);
            boundButtons_.emplace_back(wifi);
        }
}

// Leaves by the same key, this, that was used to join. Without it the buttons could call into a
// destroyed menu. Objects that are already gone resolve to null and are passed over.
void MainScreen::unbindButtons() {
    for (const auto& ref : boundButtons_)
        if (engine::Object* o = ref.get())
            if (engine::Button* control = o->getComponent<engine::Button>())
                control->onClick.leaveAll(this);
    boundButtons_.clear();
}

// Runs on each showing of the menu, so whatever is joined here must be left in onDisable, or a
// handler would be joined again at the next showing.
void MainScreen::onEnable() {
    invoke(kPlayModeBadgeSet, 0.5);
    if (engine::Object* hand = SettingScreenHandClick.get()) hand->setActive(false);
    MultiUserController::onVisibleModeChange->join([this] { onVisibleModeChange(); }, this);
    MultiUserController::onLoadChildData->join([this] { onLoadChildData(); }, this);
    MultiUserController::onMoreAppData->join([this] { onMoreAppData(); }, this);
    // The first wiggle comes after 2 s, then one attempt each second until onDisable cancels it.
    invokeRepeating(kIdle, 2.0, 1.0);
    invoke(kInitialHelp, 0.5);
    // The flag is set in start, so an enable before that skips this step and leaves the characters
    // to the help step above. Later showings reach them through here, because the help step does
    // nothing the second time.
    if (isStartCharacterIntro) invoke(kCallOtherSpineAnim, 0.6);
}

void MainScreen::start() {
    SetBadgeAnimation();
    StackManager::Instance()->PushScreen(object());
    // Called directly to lay the buttons out for the current child at once, without waiting for
    // the first profile event.
    onVisibleModeChange();
    startCoroutine("PlayLogoAnimation", PlayLogoAnimation());
    isStartCharacterIntro = true;
    if (isKeyBoardNavigation()) invoke(kRuntimeNavigation, 0.5);
}

// Leaves the profile events and ends the wiggle and the character animation. The other delayed
// steps are not cancelled here.
void MainScreen::onDisable() {
    MultiUserController::onVisibleModeChange->leaveAll(this);
    MultiUserController::onLoadChildData->leaveAll(this);
    MultiUserController::onMoreAppData->leaveAll(this);
    cancelInvoke(kIdle);
    if (auto& stop = MainScreenLinks::StopAnimationFromMainScreen.get()) stop();
    // Hiding ends the logo intro's sequence before it reopens the gate; reopen it here, or
    // every button of the app would stay dead.
    if (logoIntroRunning_) {
        logoIntroRunning_ = false;
        if (InputController* gate = InputController::cached()) gate->EnableInput();
    }
}

void MainScreen::onDestroy() {
    unbindButtons();
}

// ---- helpers ----

bool MainScreen::isKeyBoardNavigation() {
    auto& keyboard = ScreenStackHooks::of(engine()).isKeyBoardNavigation;
    return keyboard && keyboard();
}

int MainScreen::childInt(const std::string& key) const {
    return MultiUserController::Instance()->GetCurrentChildValueInt(key);
}

// A counter supplied through ProfileLinks wins over the stored preference. With neither available
// the result is 0, which counts as an even launch in CallOtherSpineAnim.
int MainScreen::launchCount() {
    if (auto& count = ProfileLinks::launchCountForInitalHelp.get()) return count();
    auto* prefs = engine().service<engine::Preferences>();
    return prefs ? prefs->getInt(kLaunchCounter, 0) : 0;
}

// Returns the live children of the container in hierarchy order, hidden ones included. That order
// decides which place a button gets and which ones are dropped beyond seven. A missing container
// gives an empty list.
std::vector<engine::Object*> MainScreen::modeButtons() const {
    engine::Object* container = object()->find(kGameplayModes);
    if (!container) return {};
    std::vector<engine::Object*> out;
    for (engine::Object* child : container->children())
        if (!child->isDestroyed()) out.push_back(child);
    return out;
}

engine::Object* MainScreen::waysToSupportUs() const {
    engine::Object* settings = buttonSettings.get();
    return settings ? settings->find(kWaysToSupportUs) : nullptr;
}

// Hides the bubble at once, unlike DisableWayToSupportUs, which plays its closing animation.
void MainScreen::hideWaysToSupportUs() {
    if (engine::Object* bubble = waysToSupportUs()) bubble->setActive(false);
}

void MainScreen::playModeButtonSound() {
    if (!AudioManager::Instance()->SoundStatus) return;
    if (engine::AudioSource* source = audioSource.get()) source->play();
}

void MainScreen::pressButton(engine::Object* button) {
    if (!button || !button->activeInHierarchy()) return;
    if (engine::Animator* animator = button->getComponent<engine::Animator>())
        animator->setTrigger("Pressed");
}

// Closes the gate for a limited time, so no matching call to open it is needed. DisableInput, used
// by the logo intro, does need one.
void MainScreen::closeGate(double seconds) {
    InputController::Instance()->DisableInputForDelay(seconds);
}

// isAnyModePlay is set here and keeps the settings hand hint from being scheduled once a child has
// started playing.
void MainScreen::beginModeLaunch() {
    hideWaysToSupportUs();
    isAnyModePlay = true;
}

// Common path of the modes that go straight to "GamePlay". The mode name and background are stored
// in GameUIController before StartGame opens the screen 0.8 s later. With setBackground false,
// gamePlayBG is ignored and the stored background stays.
void MainScreen::startModeWithBook(engine::Object* button, const std::string& gameModeName,
                                   int gamePlayBG, bool setBackground) {
    beginModeLaunch();
    closeGate(kModeStartGate);
    playModeButtonSound();
    pressButton(button);
    GameUIController* ui = GameUIController::Instance();
    if (setBackground) ui->GamePlayBG = gamePlayBG;
    ui->gameModeName = gameModeName;
    ui->ShowBalloonAnimation(true);
    invoke(kStartGame, kBookToGamePlay);
}

// ---- mode launchers ----

void MainScreen::OnPianoModeClicked(engine::Object* modeName) {
    if (!InputController::canInput()) return;
    // The music room keeps the background of the mode played before it.
    startModeWithBook(modeName, "PianoMode_New", 0, false);
}

void MainScreen::OnFireWordModeClicked(engine::Object* modeName) {
    if (!InputController::canInput() || !modeName) return;
    startModeWithBook(modeName, modeName->name(), 4, true);
}

// The object's own name becomes the mode name, so renaming the button changes which mode is
// requested. The same holds for the firework launcher.
void MainScreen::OnPhoneModeClicked(engine::Object* modeName) {
    if (!InputController::canInput() || !modeName) return;
    startModeWithBook(modeName, modeName->name(), 1, true);
}

// Has two ways on: a child whose "isShowCategoryPopup" is 0 first gets the category picker, any
// other value goes directly to the game. Mode name and background are set before the branch, so
// both ways find them ready.
void MainScreen::OnPictureModeClicked(engine::Object* modeName) {
    if (!InputController::canInput() || !modeName) return;
    beginModeLaunch();
    pressButton(modeName);
    GameUIController* ui = GameUIController::Instance();
    ui->GamePlayBG = 1;
    ui->gameModeName = "PictureMode";
    // The picker route closes the gate for 0.5 s, just the time until the popup is requested, and
    // SpawnCategoryPopup then closes it again for another 0.5 s.
    if (modeName->name() == "PictureMode" && childInt("isShowCategoryPopup") == 0) {
        playModeButtonSound();
        closeGate(kPickerGate);
        invoke(kSpawnCategoryPopup, 0.5);
        return;
    }
    closeGate(kModeStartGate);
    playModeButtonSound();
    ui->ShowBalloonAnimation(true);
    invoke(kStartGame, kBookToGamePlay);
}

// Serves both the "VideoMode" mode button and the separate television button. It leaves the gate
// alone because the delayed step checks it: closing it past 0.5 s here would keep the picker from
// opening.
void MainScreen::OnVisibleModeGamePlay(engine::Object* modeName) {
    if (!InputController::canInput()) return;
    beginModeLaunch();
    playModeButtonSound();
    pressButton(modeName);
    GameUIController* ui = GameUIController::Instance();
    ui->GamePlayBG = 1;
    ui->gameModeName = "VideoMode";
    invoke(kSpawnSelectVideoPopup, 0.5);
}

void MainScreen::OnBalloonModeClicked(engine::Object* modeName) {
    if (!InputController::canInput()) return;
    beginModeLaunch();
    playModeButtonSound();
    closeGate(kPickerGate);
    pressButton(modeName);
    invoke(kSpawnBalloonModePopup, 0.3);
}

// Keyboard devices use the keyboard variant of the timed gate, with the same 0.5 s.
void MainScreen::OnRhymesModeClicked(engine::Object* modeName) {
    if (!InputController::canInput()) return;
    beginModeLaunch();
    playModeButtonSound();
    if (isKeyBoardNavigation())
        InputController::Instance()->DisableInputForDelayKeyBoard(kPickerGate);
    else
        closeGate(kPickerGate);
    pressButton(modeName);
    invoke(kShowSelectRhyme, 0.5);
}

// Opens its screen at once instead of through a delayed step. It doesn't call beginModeLaunch, so
// it neither hides the support bubble nor marks a mode as played.
void MainScreen::OnPlayRhymesModeClicked(engine::Object* modeName) {
    if (!InputController::canInput()) return;
    pressButton(modeName);
    AudioManager::Instance()->PlayButtonClickSound();
    closeGate(kPickerGate);
    StackManager::Instance()->SpawnUIScreen("SelectLearnRhymes");
}

// ---- delayed steps of the launchers ----
// A picker that does not exist yet is logged by the screen stack; the gate reopens on its own
// and the menu stays on top.

void MainScreen::StartGame() {
    StackManager::Instance()->SpawnUIScreen("GamePlay");
}

void MainScreen::SpawnCategoryPopup() {
    StackManager::Instance()->SpawnUIScreen("Select Category");
    closeGate(kPickerGate);
}

void MainScreen::SpawnSelectVideoPopup() {
    // This check absorbs a double tap. Taps at 0.0 s and 0.2 s schedule steps at 0.5 s and 0.7 s;
    // the first opens the picker and closes the gate until 1.0 s, so the second returns here.
    if (!InputController::canInput()) return;
    StackManager::Instance()->SpawnUIScreen("Select Video");
    closeGate(kPickerGate);
}

void MainScreen::spawnBalloonModePopup() {
    StackManager::Instance()->SpawnUIScreen("Balloon mode");
}

void MainScreen::showSelectRhyme() {
    engine::Object* list = StackManager::Instance()->SpawnUIScreen("SelectRhymes");
    if (!list) return;
    // The hook is applied to a list opened from the mode button; the reopening in
    // showSelectRhymePopup doesn't call it.
    if (auto& disable = MainScreenLinks::disableSelectRhymesDelete.get()) disable(list);
}

// Reached through the screen stack hook to bring the rhyme list back. A delayed step takes no
// arguments, so covered travels in a member; if two calls come within 0.2 s, the later value
// replaces the earlier.
void MainScreen::SpawnSelectRhymes(bool covered) {
    reopenedListCovered_ = covered;
    invoke(kShowSelectRhymePopup, 0.2);
}

void MainScreen::showSelectRhymePopup() {
    engine::Object* list = StackManager::Instance()->SpawnUIScreen("SelectRhymes");
    // The list a grown-up left for the delete list comes back under the same access.
    if (reopenedListCovered_) AdultAccess::grant(list);
    // The flag is used up by one reopening, so the access isn't carried over to the next one.
    reopenedListCovered_ = false;
}

// ---- parents' entries ----

bool MainScreen::parentsEntry(engine::Object* button, const char* delayedStep, bool endBubble) {
    if (!InputController::canInput()) return false;
    if (endBubble) endPendingWaysToSupportUs();
    GameUIController::Instance()->NextOpen_ParentShareScreen = Share::SettingScreen;
    closeGate(kPickerGate);
    AudioManager::Instance()->PlayButtonClickSound();
    if (button) CommonAnimationController::Instance()->Object_Scale_Animation(button, 0);
    invoke(delayedStep, 0.4);
    return true;
}

void MainScreen::onSettingPressed(engine::Object* button) {
    parentsEntry(button, kOnSetting, false);
}

void MainScreen::onWhyItsFreePressed(engine::Object* button) {
    parentsEntry(button, kOnWhyItsFree, true);
}

void MainScreen::onMoreAppsPressed(engine::Object* button) {
    parentsEntry(button, kOnMoreApps, true);
}

// Opens the parents' popup and writes the target screen's name into its script. The label can be
// set only once the popup exists, so it follows the spawn. Returns null if nothing opened.
engine::Object* MainScreen::openParentSection(const std::string& txtCurrentOpenScreen) {
    engine::Object* gate = StackManager::Instance()->SpawnUIScreen(kParentSection);
    if (!gate) return nullptr;
    if (auto* script = gate->getComponent<ParentSectionScript>())
        script->txtCurrentOpenScreen = txtCurrentOpenScreen;
    return gate;
}

void MainScreen::onSetting() {
    GameUIController* ui = GameUIController::Instance();
    auto& wayToSupport = MainScreenLinks::isShowWayToSupportUs.get();
    // While the support offer is on, the settings button leads to the shop instead. A missing hook
    // counts as no offer, and the normal settings route follows.
    if (wayToSupport && wayToSupport()) {
        ui->nextScreen_fromParentSection = Route::ShopScreen;
        if (auto& shown = MainScreenLinks::setShopAlreadyShow.get()) shown();
        openParentSection("ShopScreen");
        hideWaysToSupportUs();
        return;
    }
    ui->nextScreen_fromParentSection = Route::SettingScreen;
    StackManager::Instance()->SpawnUIScreen(kParentSection);
}

// Stores the route, then opens the story screen directly, without the parents' popup that the
// other two entries go through.
void MainScreen::onWhyItsFree() {
    GameUIController::Instance()->nextScreen_fromParentSection = Route::WhyItsFree;
    UpdateResolution();
}

void MainScreen::onMoreApps() {
    openParentSection("MoreApps");
    GameUIController::Instance()->nextScreen_fromParentSection = Route::MoreApps;
}

// Opens the story screen that fits the display and returns it, or null when it didn't open.
engine::Object* MainScreen::UpdateResolution() {
    const float aspect = ResolutionDetector::Instance()->AspectRatio;
    engine::Object* opened = StackManager::Instance()->SpawnUIScreen(storyScreenFor(aspect));
    // The "new" badge is used up by seeing the story, not by a tap that opened nothing.
    if (!opened) return nullptr;
    if (auto* prefs = engine().service<engine::Preferences>()) {
        // 0 means the story hasn't been seen. Writing 1 makes SetBadgeAnimation hide the badge on
        // later starts too.
        if (prefs->getInt(kBadgeForWhyItsFree, 0) == 0) {
            (void)prefs->setInt(kBadgeForWhyItsFree, 1);
            if (engine::Object* badge = WhyItsFreeBadge.get()) badge->setActive(false);
        }
    }
    return opened;
}

// ---- other handlers ----

void MainScreen::onWifiButtonClick() {
    if (!InputController::canInput()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    closeGate(kPickerGate);
    StackManager::Instance()->SpawnUIScreen("NoInternetConnectionErrorPopup");
}

void MainScreen::onConnectionErrorButtonClick() {
    onWifiButtonClick();
}

void MainScreen::OnLanguagesDownCalled(engine::PointerEventData& pointerEventData) {
    if (!InputController::canInput()) return;
    closeGate(kPickerGate);
    AudioManager::Instance()->PlayButtonClickSound();
    if (engine::Object* pressed = pointerEventData.pointerPress.get())
        CommonAnimationController::Instance()->Object_Scale_Animation(pressed, 0);
}

// Puts a click effect on the button. The spawner may return an empty Ref, in which case the click
// simply has no effect drawn.
void MainScreen::ButtonClickParticles(engine::Object* button) {
    if (!button) return;
    engine::Ref<engine::Object> effect =
        ParticleSpawner::Spawn("button_click", engine::worldPosition(button), button);
    engine::Object* o = effect.get();
    if (!o) return;
    o->setParent(button);
    o->setSiblingIndex(0);
    o->setActive(true);
    // Positions are reset after setParent because they are relative to the parent; zero then means
    // the button's own origin.
    o->transform().localPosition = {0, 0, 0};
    o->transform().anchoredPosition = {0, 0};
}

// Returns false to refuse the back action while the name background or the child-change overlay is
// showing. It also closes the gate for 0.5 s in that case.
bool MainScreen::OnBackButton() {
    engine::Object* blackBg = userNameBlackBg.get();
    engine::Canvas* overlay = userChangePopup.get();
    if ((blackBg && blackBg->activeInHierarchy()) || (overlay && overlay->enabled())) {
        closeGate(kPickerGate);
        return false;
    }
    return true;
}

// Places a character under the anchor named by AnimationPlaceName. Two places are known, and with
// any other name, or if the anchor is missing, the character keeps its parent.
void MainScreen::characterDisplayInMainScreen(engine::Object* characterObject,
                                              const std::string& AnimationPlaceName) {
    if (!characterObject) return;
    const std::string place = trimmed(AnimationPlaceName);
    const char* anchor = place == "Main_Right"         ? "Spine_RightSide"
                         : place == "Bottom_Character" ? "Spine_Bottom"
                                                       : nullptr;
    if (!anchor) return;
    if (engine::Object* parent = object()->find(anchor)) characterObject->setParent(parent);
}

// ---- layout ----

void MainScreen::onVisibleModeChange() {
    playModeBadgeSet();
    if (engine::Object* moreApps = MoreAppButton.get())
        moreApps->setActive(childInt("isMoreApps") == 0);
    // Video mode has its television button outside the seven places of the mode buttons.
    if (engine::Object* video = object()->find(kVideoModeButton))
        video->setActive(childInt("isVideoMode") == 0);

    std::vector<engine::Object*> shown;
    for (engine::Object* button : modeButtons()) {
        // The key is built from the object name, so "PhoneMode" is governed by "isPhoneMode".
        const bool visible = childInt("is" + button->name()) == 0;
        button->setActive(visible);
        if (visible) shown.push_back(button);
    }
    // The container has seven places: a child shown more buttons than that gets the first
    // seven, and the rest stay hidden rather than covering them.
    for (size_t i = kMaxModeButtons; i < shown.size(); ++i) shown[i]->setActive(false);
    const std::vector<engine::Vec2>& places = layoutFor(static_cast<int>(shown.size()));
    // The loop runs over the places, not over shown. layoutFor returns as many places as there are
    // buttons, up to seven, so shown[i] stays in range: 9 shown buttons give 7 rounds.
    for (size_t i = 0; i < places.size(); ++i) {
        shown[i]->transform().anchoredPosition = places[i];
        shown[i]->transform().localPosition = {places[i].x, places[i].y, 0};
    }
    // The overlay goes half a second later, so it still covers the buttons while they move to
    // their new places.
    invoke(kOnCurrentChildChange, 0.5);
}

void MainScreen::onCurrentChildChange() {
    if (engine::Canvas* overlay = userChangePopup.get()) overlay->setEnabled(false);
}

// Covers the menu while a child's data loads. OnBackButton refuses to go back for as long as this
// canvas is enabled, and onVisibleModeChange schedules its removal.
void MainScreen::onLoadChildData() {
    if (engine::Canvas* overlay = userChangePopup.get()) overlay->setEnabled(true);
}

void MainScreen::onMoreAppData() {
    if (engine::Object* moreApps = MoreAppButton.get())
        moreApps->setActive(childInt("isMoreApps") == 0);
    // Video mode has its television button outside the seven places of the mode buttons.
    if (engine::Object* video = object()->find(kVideoModeButton))
        video->setActive(childInt("isVideoMode") == 0);
    SetBadgeAnimation();
}

// ---- badges ----

void MainScreen::SetBadgeAnimation() {
    auto* prefs = engine().service<engine::Preferences>();
    if (!prefs) return;
    if (prefs->getInt(kBadgeForWhyItsFree, 0) == 1)
        if (engine::Object* badge = WhyItsFreeBadge.get()) badge->setActive(false);
    // Both counters default to 1, so with neither stored yet the badge reads 2. With one of them
    // at 0 it reads 1, and with both at 0 it is hidden.
    const int unseen =
        prefs->getInt(kBadgeForMoreAppChild, 1) + prefs->getInt(kBadgeForMoreAppParent, 1);
    engine::Object* badge = MoreAppBadge.get();
    if (!badge) return;
    if (unseen <= 0) {
        badge->setActive(false);
        return;
    }
    if (engine::Object* label = badge->find("Text"))
        if (auto* text = label->getComponent<engine::Text>()) text->text = std::to_string(unseen);
}

// Shows the "new" tag while the child's value is exactly the text "0"; any other text, an empty
// one included, hides it.
void MainScreen::playModeBadgeSet() {
    engine::Object* tag = object()->find("GameplayModes/PlayRhymesMode/newTag");
    if (!tag) return;
    tag->setActive(MultiUserController::Instance()->GetCurrentChildValueString(
                       "isPlayRhymesModeOnceOpen") == "0");
}

// ---- logo intro and idle wiggle ----

engine::Co MainScreen::PlayLogoAnimation() {
    // Set before the gate closes and cleared before it opens, so onDisable can tell whether this
    // sequence still owes the gate an EnableInput.
    logoIntroRunning_ = true;
    InputController::Instance()->DisableInput();
    co_await engine::waitForSeconds(0.2);
    if (engine::Animator* logo = Title_Logo.get()) {
        logo->object()->setActive(true);
        logo->setTrigger("Play_Logo");
    }
    if (AudioManager::Instance()->SoundStatus && Sound_LogoIntro)
        if (engine::AudioSource* source = audioSource.get()) source->playOneShot(Sound_LogoIntro);
    // A missing logo sound counts as no wait: the gate must not stay closed for it.
    co_await engine::waitForSeconds(Sound_LogoIntro ? Sound_LogoIntro->length() : 0.0);
    logoIntroRunning_ = false;
    InputController::Instance()->EnableInput();
}

// Picks one mode button at random per tick. If the pick is hidden or destroyed, that tick passes
// without a wiggle, so a child with few buttons sees fewer of them.
void MainScreen::startGamePlaymodeIdolAnimation() {
    if (gameplayModes.empty()) return;
    const int index = engine().random().range(0, static_cast<int>(gameplayModes.size()));
    engine::Animator* animator = gameplayModes[index].get();
    if (animator && animator->object()->activeInHierarchy()) animator->setTrigger("Idol");
}

// ---- first-run help, hints and characters ----

void MainScreen::showInitialHelpPopupConditions() {
    if (isInitialHelpShow) return;
    // Set before the help runs, so later showings of the menu stop at the check above. When a help
    // hook exists it takes over, and CallOtherSpineAnim isn't called from here.
    isInitialHelpShow = true;
    if (auto& help = MainScreenLinks::CheckForHelp.get()) {
        help();
        return;
    }
    CallOtherSpineAnim();  // nothing to show: the help is done at once
}

// Starts what follows the help: the support bubble, the hand hint and the walking characters. The
// bubble is scheduled on the first call alone; the other two are considered on each call.
void MainScreen::CallOtherSpineAnim() {
    if (!IsCalledOnce) {
        IsCalledOnce = true;
        invoke(kShowWaytoSupportUs, 0.5);
    }
    auto* prefs = engine().service<engine::Preferences>();
    // The hand points at settings only if no mode was started, neither rating key is set, settings
    // were never opened and the launch count is even: launch 4 may show it, launch 5 doesn't.
    if (prefs && !isAnyModePlay && prefs->getInt(kDisLikeCounter, 0) == 0 &&
        prefs->getInt(kRateUsDone, 0) == 0 && prefs->getInt(kIsSettingScreenOpenAnyTime, 0) == 0 &&
        launchCount() % 2 == 0)
        invoke(kShowHandAnim, 0.1);
    if (auto& walkOns = MainScreenLinks::StartAnimationFromMainScreen.get()) walkOns();
}

void MainScreen::showHandAnim() {
    if (engine::Object* hand = SettingScreenHandClick.get()) hand->setActive(true);
}

// Asks the hook again at the time of showing, since the answer may have changed in the 0.5 s since
// scheduling.
void MainScreen::ShowWaytoSupportUs() {
    auto& wayToSupport = MainScreenLinks::isShowWayToSupportUs.get();
    if (!wayToSupport || !wayToSupport()) return;
    if (engine::Object* bubble = waysToSupportUs()) bubble->setActive(true);
    // Dropping an older timer makes the 5 s count from the latest showing; otherwise the earlier
    // one would close the bubble too soon.
    cancelInvoke(kDisableWayToSupportUs);
    invoke(kDisableWayToSupportUs, 5.0);
}

// Starts the closing animation and doesn't deactivate the bubble itself. A bubble already hidden
// by a mode start is left alone.
void MainScreen::DisableWayToSupportUs() {
    engine::Object* bubble = waysToSupportUs();
    if (!bubble || !bubble->activeInHierarchy()) return;
    if (auto* animator = bubble->getComponent<engine::Animator>())
        animator->setTrigger("IsReverse");
}

void MainScreen::endPendingWaysToSupportUs() {
    // A pending timer is the sign that the bubble is up and not yet closing. Cancelling it first
    // keeps the closing animation from being triggered a second time.
    if (!isInvoking(kDisableWayToSupportUs)) return;
    cancelInvoke(kDisableWayToSupportUs);
    DisableWayToSupportUs();
}

// Links the top row for keyboard use as more apps, child chooser, settings, from left to right. If
// the chooser is missing or hidden, the outer two point at each other, so focus never lands on an
// invisible control.
void MainScreen::runtimeNavigationAssignForMoreAppAndGiftButton() {
    engine::Object* moreApps = MoreAppButton.get();
    engine::Object* settings = buttonSettings.get();
    auto* moreAppsControl = moreApps ? moreApps->getComponent<engine::Selectable>() : nullptr;
    auto* settingsControl = settings ? settings->getComponent<engine::Selectable>() : nullptr;
    engine::Object* chooser = UserNameLogo.get();
    auto* chooserControl = chooser && chooser->activeInHierarchy()
                               ? chooser->getComponent<engine::Selectable>()
                               : nullptr;
    if (moreAppsControl) {
        moreAppsControl->navigation.mode = engine::Navigation::Mode::Explicit;
        moreAppsControl->navigation.selectOnRight =
            chooserControl ? chooserControl : settingsControl;
    }
    if (settingsControl) {
        settingsControl->navigation.mode = engine::Navigation::Mode::Explicit;
        settingsControl->navigation.selectOnLeft =
            chooserControl ? chooserControl : moreAppsControl;
    }
}

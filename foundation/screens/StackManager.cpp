#include "foundation/screens/StackManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Reachability.h"
#include "engine/ui/Screen.h"
#include "foundation/input/InputController.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/ExtentionMenthods.h"
#include "foundation/screens/ScreenStackHooks.h"

namespace {

constexpr const char* kMainScreen = "MainScreen";
constexpr const char* kGamePlay = "GamePlay";
constexpr const char* kMainScreenEnable = "MainScreenEnable";
constexpr const char* kPopupTemplateFolder = "Prefabs/UIScreens/";

// Closing a full screen: the book closes at once, the screens change under it 1.2 s later and
// the gate stays closed until the book has opened again.
constexpr double kFullScreenSwapDelay = 1.2;
constexpr double kFullScreenCloseInputLock = 2.5;

// An unset question answers "yes, go ahead".
bool askOrTrue(const std::function<bool()>& question) {
    return !question || question();
}

}  // namespace

engine::ClassWide<engine::Event<bool, std::string>> StackManager::OnScreenStatusUpdatedEvent;

void StackManager::serviceAwake() {
    // A creation step of its own: the object keeps its name.
    engine().setTargetFrameRate(60);
    for (size_t i = 0; i < prespawedScreenObjects.size(); ++i) {
        const bool isScreen =
            i >= prespawedScreenIsScreen.size() || prespawedScreenIsScreen[i] != 0;
        prespawedScreens.push_back({prespawedScreenObjects[i], isScreen});
    }
    bindMethod(kMainScreenEnable, [this] { MainScreenEnable(); });
    // The rating popup calls the rating opener by name, as a delayed call on this object.
    bindMethod("OpenRateUS", [this] { OpenRateUS(); });
}

void StackManager::onEnable() {
    InputController::OnBackButtonPressedEvent->join(
        [this](bool ignoreTouch) { OnBackButtonPressed(ignoreTouch); }, this);
}

void StackManager::onDisable() {
    InputController::OnBackButtonPressedEvent->leaveAll(this);
}

void StackManager::start() {
    // The back key has its one reader even in a stage that places no input controller.
    InputController::Instance();
    startCoroutine(startSequence());
}

engine::Co StackManager::startSequence() {
    if (engine::Object* intro = CharacterIntro.get()) intro->setActive(true);
    // A child watching a video or listening to a rhyme touches nothing for minutes.
    if (auto* screen = engine().service<engine::Screen>())
        screen->setSleepTimeout(engine::Screen::NeverSleep);
    co_await engine::endOfFrame();
}

ScreenStackHooks& StackManager::hooks() {
    return ScreenStackHooks::of(engine());
}

bool StackManager::isKeyBoardNavigation() {
    auto& h = hooks();
    return h.isKeyBoardNavigation && h.isKeyBoardNavigation();
}

// --- the stack itself ---

void StackManager::dropDeadEntries() {
    std::erase_if(GameWindowStack, [](const engine::Ref<engine::Object>& r) { return !r; });
}

bool StackManager::isOnStack(const engine::Object* o) const {
    return std::any_of(GameWindowStack.begin(), GameWindowStack.end(),
                       [o](const engine::Ref<engine::Object>& r) { return r.get() == o; });
}

void StackManager::removeFromStack(const engine::Object* o) {
    auto it = std::find_if(GameWindowStack.rbegin(), GameWindowStack.rend(),
                           [o](const engine::Ref<engine::Object>& r) { return r.get() == o; });
    if (it != GameWindowStack.rend()) GameWindowStack.erase(std::next(it).base());
}

void StackManager::PushScreen(engine::Object* PushObject) {
    if (!PushObject || PushObject->isDestroyed() || isOnStack(PushObject)) return;
    GameWindowStack.emplace_back(PushObject);
}

engine::Object* StackManager::PopScreeen() {
    dropDeadEntries();
    if (GameWindowStack.empty()) return nullptr;
    engine::Object* top = GameWindowStack.back().get();
    if (GameWindowStack.size() == 1 && top->name() == kMainScreen) {
        engine::Log::error("The main menu stays at the bottom of the screen stack");
        return nullptr;
    }
    GameWindowStack.pop_back();
    return top;
}

engine::Object* StackManager::PeekScreen() {
    dropDeadEntries();
    return GameWindowStack.empty() ? nullptr : GameWindowStack.back().get();
}

std::string StackManager::GetPeekScreenName() {
    engine::Object* top = PeekScreen();
    return top ? top->name() : std::string();
}

void StackManager::announce(const std::string& name) {
    OnScreenStatusUpdatedEvent->raise(true, name);
}

const PrespawedScreen* StackManager::GetPrespawnedScreenData(engine::Object* _screenObject) const {
    if (!_screenObject) return nullptr;
    for (const PrespawedScreen& p : prespawedScreens)
        if (p.screenObject.get() == _screenObject) return &p;
    return nullptr;
}

const PrespawedScreen* StackManager::findPlaced(std::string_view screenName) const {
    for (const PrespawedScreen& p : prespawedScreens)
        if (p.screenObject && p.screenName() == screenName) return &p;
    return nullptr;
}

// --- opening ---

engine::Object* StackManager::SpawnUIScreen(std::string_view screenName, bool doRequireLoading,
                                            bool setUIParent) {
    dropDeadEntries();
    if (const PrespawedScreen* placed = findPlaced(screenName)) return showPlacedScreen(*placed);
    return spawnPopup(std::string(screenName), setUIParent);
}

engine::Object* StackManager::SpawnUIScreen(std::string_view screenName, bool doRequireLoading,
                                            float loadTime, bool setUIParent) {
    return SpawnUIScreen(screenName, doRequireLoading, setUIParent);
}

engine::Object* StackManager::showPlacedScreen(const PrespawedScreen& placed) {
    engine::Object* screen = placed.screenObject.get();
    const std::string name = screen->name();
    // The play modes load big content: make room before the gameplay screen fills it.
    if (name == kGamePlay) {
        closePopupsBeforeGame(screen);
        ReleaseAllMemeory();
    }
    screen->setActive(true);
    if (placed.isScreen && !isOnStack(screen))
        if (engine::Object* top = PeekScreen()) top->setActive(false);
    PushScreen(screen);
    announce(name);
    return screen;
}

// The mode was chosen first: a popup opened over the menu or the picker since (a back key
// between the input gate reopening and the game's start opens the quit question) closes before
// the game covers it, so that no popup is left unanswerable under the game.
void StackManager::closePopupsBeforeGame(const engine::Object* game) {
    for (engine::Object* top = PeekScreen(); top && top != game; top = PeekScreen()) {
        const PrespawedScreen* placed = GetPrespawnedScreenData(top);
        if (placed && placed->isScreen) return;
        OnBackButtonPressed(true);
        if (PeekScreen() == top) return;  // the popup refused to close
    }
}

engine::Object* StackManager::spawnPopup(const std::string& screenName, bool setUIParent) {
    const std::string path = kPopupTemplateFolder + screenName;
    engine::Templates& templates = engine().templates();
    if (!templates.exists(path)) {
        engine::Log::error("No screen named '" + screenName + "': neither placed nor a template");
        return nullptr;
    }
    engine::Object* parent = nullptr;
    if (setUIParent && hooks().uiCanvas) parent = hooks().uiCanvas();
    auto made = templates.instantiate(path, parent);
    if (!made) return nullptr;  // the loader logged why
    engine::Object* popup = *made;
    popup->setName(screenName);
    popup->transform().localScale = {1, 1, 1};
    ExtentionMenthods::ResetRectTransform(popup);
    popup->setActive(true);
    popup->setAsLastSibling();
    ExtentionMenthods::OnWindowSpawned(popup);
    PushScreen(popup);
    announce(screenName);
    return popup;
}

// --- closing ---

bool StackManager::doAllowPerformBack(engine::Object* _window) {
    if (!_window) return true;
    const std::string& name = _window->name();
    auto& h = hooks();
    if (name == kMainScreen) return askOrTrue(h.mainScreenOnBackButton);
    if (name == kGamePlay) return askOrTrue(h.gamePlayOnBackButton);
    if (name == "Customize_SubCategory") return askOrTrue(h.customizeSubCategoryOnBackButton);
    return true;
}

void StackManager::OnBackButtonPressed(bool ignoreTouch) {
    if (!InputController::canInput() && !ignoreTouch) return;
    // A full screen is already on its way out; a second step would take the screen below it
    // too, down to the main menu.
    if (isInvoking(kMainScreenEnable)) return;
    engine::Object* top = PeekScreen();
    if (!top) return;
    const PrespawedScreen* placed = GetPrespawnedScreenData(top);
    if (placed && placed->isScreen)
        closeFullScreen(top);
    else
        closeOverlay(top, placed != nullptr);
}

void StackManager::closeFullScreen(engine::Object* top) {
    if (!doAllowPerformBack(top)) return;
    if (top->name() == kMainScreen) {
        SpawnUIScreen("QuitConformPopup", false, true);
        return;
    }
    if (auto& book = hooks().showBalloonAnimation) book(false);
    InputController::Instance()->DisableInputForDelay(kFullScreenCloseInputLock);
    closingScreen_ = top;
    invoke(kMainScreenEnable, kFullScreenSwapDelay);
}

void StackManager::closeOverlay(engine::Object* top, bool placed) {
    if (isKeyBoardNavigation())
        if (auto& reset = hooks().resetHighlightImageProperties) reset();
    engine::Ref<engine::Object> closing(top);
    if (!doAllowPerformBack(top) || !closing) return;
    const std::string closedName = top->name();
    // Asked while the closing screen is still on the stack.
    const bool covered = AdultAccess::covers(top);
    removeFromStack(top);
    // Placed screens live for the whole run and are reused; only template copies go.
    if (placed)
        top->setActive(false);
    else
        engine::Object::destroy(top);

    if (closedName == "DeleteRhymes")
        if (auto& reopen = hooks().spawnSelectRhymes) reopen(covered);

    engine::Object* newTop = PeekScreen();
    if (!newTop) return;
    if (newTop->name() == "changeLanguageInitialHelpPopup")
        InputController::Instance()->IsIntialHelpEnable = true;
    announce(newTop->name());
}

bool StackManager::coveredByFullScreen(const engine::Object* o) const {
    auto it = std::find_if(GameWindowStack.begin(), GameWindowStack.end(),
                           [o](const engine::Ref<engine::Object>& r) { return r.get() == o; });
    if (it == GameWindowStack.end()) return false;
    return std::any_of(std::next(it), GameWindowStack.end(), [this](const auto& r) {
        const PrespawedScreen* placed = GetPrespawnedScreenData(r.get());
        return placed && placed->isScreen;
    });
}

void StackManager::MainScreenEnable() {
    // The screen the back step closed, not whatever is on top now: code may have opened a popup
    // (a download or connection notice) over it while the book was closing.
    engine::Object* closing = closingScreen_.get();
    closingScreen_ = nullptr;
    dropDeadEntries();
    if (!closing || closing->name() == kMainScreen) return;

    auto at = std::find_if(
        GameWindowStack.begin(), GameWindowStack.end(),
        [closing](const engine::Ref<engine::Object>& r) { return r.get() == closing; });
    closing->setActive(false);
    if (at == GameWindowStack.end()) return;  // already taken off by other code
    engine::Object* below = at == GameWindowStack.begin() ? nullptr : std::prev(at)->get();
    GameWindowStack.erase(at);

    engine::Object* top = PeekScreen();
    if (!below || !top) return;
    // A full screen opened meanwhile keeps the one below hidden.
    const bool showBelow = !coveredByFullScreen(below);
    if (below == top && GetPrespawnedScreenData(below)) {
        if (!SpawnUIScreen(below->name(), false, true)) return;
    } else {
        // A popup that the full screen covered is shown again as it was, not opened anew; a
        // popup opened over the closing screen stays the top and is the one announced.
        if (showBelow) below->setActive(true);
        announce(top->name());
    }
    // Keyboard focus goes back to the menu only when nothing lies over it.
    if (below == top && isKeyBoardNavigation())
        if (auto& focus = hooks().mainMenuSelectFirstSelectable) focus();
    if (showBelow && below->name() == kMainScreen)
        if (auto& music = hooks().mainMenuBackgroundMusic) startCoroutine(music());
}

// --- templates that are not screens ---

engine::Object* StackManager::SpawnPrefabFromResources(std::string_view path, bool setUIParent,
                                                       engine::Object* localTransform,
                                                       bool SpawnIfDuplicate) {
    const size_t slash = path.rfind('/');
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    if (!SpawnIfDuplicate && engine().stage().find(name)) return nullptr;

    auto made = engine().templates().instantiate(path, setUIParent ? localTransform : nullptr);
    if (!made) return nullptr;  // the loader logged why
    engine::Object* o = *made;
    std::string bare = o->name();
    if (auto clone = bare.find("(Clone)"); clone != std::string::npos) bare.erase(clone, 7);
    o->setName(bare);
    if (!setUIParent) return o;
    o->transform().localScale = {1, 1, 1};
    ExtentionMenthods::ResetRectTransform(o);
    o->setActive(true);
    o->setAsLastSibling();
    return o;
}

// --- shared services ---

void StackManager::ReleaseAllMemeory() {
    // Owned memory is freed as soon as its owner lets go; what stays is the resource cache.
    if (auto* resources = engine().service<engine::Resources>()) resources->releaseUnused();
}

bool StackManager::isInternetAvailable() {
    auto* reachability = engine().service<engine::Reachability>();
    return reachability && reachability->isOnline();
}

void StackManager::OpenRateUS() {
    auto& h = hooks();
    if (!askOrTrue(h.isRateUsFlowEnable)) return;
    bool opened = false;
    if (!askOrTrue(h.isValidCountryForNativeReview)) {
        opened = OpenStorePage();
    } else if (h.isReviewRequestSuccess && h.isReviewRequestSuccess() && h.launchReviewFlow) {
        h.launchReviewFlow();
        opened = true;
    }
    // A press that showed nothing is no rating: the prompts stay as they were.
    if (!opened) return;
    if (auto* prefs = engine().service<engine::Preferences>())
        if (auto saved = prefs->setInt("RateUsDone", prefs->getInt("RateUsDone", 0) + 1); !saved)
            engine::Log::error("RateUsDone was not saved: " + saved.error().message);
}

bool StackManager::OpenStorePage() {
    auto& h = hooks();
    auto* links = engine().service<engine::LinkOpener>();
    if (!links) {
        engine::Log::error("No link opener to open the store page");
        return false;
    }
    if (auto opened = links->open(h.rateUsURL ? h.rateUsURL() : std::string(), "store page");
        !opened) {
        engine::Log::error("The store page could not be opened: " + opened.error().message);
        return false;
    }
    return true;
}

/*
 * Runs the parental challenge from drawing its digits to opening what lies behind it. Typing feeds
 * two strings side by side, one for the display and one of English digit names, and each accepted
 * digit press restarts a delayed check of the names against the expected answer. A match closes
 * the gate first, then tries the routings in a fixed order: child change, rhyme download, share
 * follow-up, screen. Targets in other libraries are reached through the ParentSectionLinks hooks.
 * The opener's intent is read only at the pass or the close, so it can be set after the gate has
 * opened.
 */
#include "shell/ParentSectionScript.h"

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/localization/LocaleManager.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "foundation/screens/StackManager.h"
#include "shell/GameUIController.h"
#include "shell/MainScreen.h"
#include "shell/ParentSectionLinks.h"

namespace {

using Route = GameUIController::NEXTSCREEN_FROMPARENTSECTION;
using Share = GameUIController::NEXTOPEN_PARENTSHARESCREEN;

constexpr const char* kGateName = "ParentSectionPopUp";
constexpr const char* kSelectChildName = "SelectChildName";
constexpr const char* kCheck = "OnCheckPasswordMatch";
constexpr const char* kClosePopup = "ClosePopup";
// Longer than kCloseDelay, so input is still shut when the delayed ClosePopup runs and a second
// tap on the close button cannot queue another.
constexpr double kCloseGate = 0.5;
constexpr double kCloseDelay = 0.4;
// The story share writes its picture one frame before the share sheet opens; the pass covers
// that outside action for this long.
constexpr double kShareGrantSeconds = 2.0;

// The settings panel's tabs (Setting_Panel_New::ScreenList) that the gate selects.
constexpr int kTabHome = 0;
constexpr int kTabShop = 2;
constexpr int kTabKidsApp = 3;

// Cuts blanks from both ends: " Mia " gives "Mia", and a string of blanks alone gives an empty
// one.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

}  // namespace

void ParentSectionScript::awake() {
    // One gate at a time: the newer opener's intent is the one in the game-UI state.
    if (ParentSectionScript* older = Instance->get(); older && older != this)
        engine::Object::destroy(older->object());
    // onDestroy clears Instance only while it still names the gate being destroyed, so an older
    // gate that goes after this line leaves the new entry alone.
    Instance = engine::Ref<ParentSectionScript>(this);
    bindMethod(kClosePopup, [this] { ClosePopup(); });
    bindKeypad();
}

// Joins every click handler under `this` as owner and remembers the button in bound_, which is
// what lets onDestroy take them off again. A missing button is logged and skipped; the others
// still work.
void ParentSectionScript::bindKeypad() {
    engine::Object* root = object();
    auto bind = [this](engine::Object* o, std::function<void(engine::Object*)> handler) {
        auto* button = o ? o->getComponent<engine::Button>() : nullptr;
        if (!button) {
            engine::Log::error("ParentSectionPopUp: a keypad button is missing");
            return;
        }
        // Held as a Ref and looked up at click time, so the handler is not run with an object that
        // has gone since.
        engine::Ref<engine::Object> target(o);
        button->onClick.join(
            [target, handler] {
                if (engine::Object* b = target.get()) handler(b);
            },
            this);
        bound_.emplace_back(button);
    };
    for (int d = 0; d < 10; ++d)
        bind(root->find("Panel/Keypad/Btn_" + std::to_string(d)), [this, d](engine::Object* b) {
            // The display goes first because both calls test IsEnterDIgit and ConcatString raises
            // it. With three digits typed, this call sees 3 and appends the fourth; the other way
            // round it would see 4 and leave that digit off the display.
            OnBtnNumPadPress(b);
            ConcatString(numbers[d]);
        });
    bind(btn_DeleteEnterDigit.get(), [this](engine::Object* b) { OnbtnDeleteEnterDigit(b); });
    if (engine::Button* close = closeButton.get())
        bind(close->object(), [this](engine::Object* b) { OnCloseButtonPressed(b); });
}

void ParentSectionScript::onEnable() {
    showDeleteButton(false);
    IsEnterDIgit = 0;
    CountWord = 0;
    LastWordLength = {};
    display_.clear();
    PasswordToMatch.clear();
    refreshDisplay();
    GenerateRandomPassword();
    StackManager::OnScreenStatusUpdatedEvent->join(
        [this](bool, const std::string& top) { drawAboveGate(top); }, this);
    // Keys must not press a control the gate covers: the focus left below goes, with its frame.
    auto& keyboard = ScreenStackHooks::of(engine()).isKeyBoardNavigation;
    if (keyboard && keyboard()) {
        if (engine::EventSystem* es = engine::EventSystem::current(engine()))
            es->setSelectedGameObject(nullptr);
        if (auto& reset = ScreenStackHooks::of(engine()).resetHighlightImageProperties) reset();
    }
}

void ParentSectionScript::onDisable() {
    StackManager::OnScreenStatusUpdatedEvent->leaveAll(this);
    // Applies to a child-change gate however it closes, passed or cancelled: the name that is
    // current at this moment is set again. A failure is only logged and the rest of the close goes
    // on.
    if (isChildChange) {
        MultiUserController* profiles = MultiUserController::Instance();
        if (auto kept =
                profiles->SetCurrentActiveChild(profiles->CurrentActiveChildName, false, true);
            !kept)
            engine::Log::error("The current child could not be loaded again: " +
                               kept.error().message);
    }
    GameUIController* ui = GameUIController::cached();
    // A cancelled share must not fire on a later pass that another opener asked for.
    if (ui && !passed_) ui->NextOpen_ParentShareScreen = Share::otherScreen;
    auto& keyboard = ScreenStackHooks::of(engine()).isKeyBoardNavigation;
    if (ui && keyboard && keyboard() &&
        ui->nextScreen_fromParentSection == Route::MusicRoom_InstrumentLock)
        ParentSectionLinks::enableMusicRoomNavigation();
}

void ParentSectionScript::onDestroy() {
    // A button may be gone before the gate, so each Ref is tested before its handlers are removed.
    for (const auto& ref : bound_)
        if (engine::Button* b = ref.get()) b->onClick.leaveAll(this);
    bound_.clear();
    if (Instance->get() == this) Instance = engine::Ref<ParentSectionScript>();
}

// Also false when there is no stack yet or this gate is already destroyed, so callers need no
// tests of their own.
bool ParentSectionScript::isTopScreen() const {
    StackManager* stack = StackManager::cached();
    return stack && !isDestroyed() && stack->PeekScreen() == object();
}

// ---- the challenge ----

void ParentSectionScript::GenerateRandomPassword() {
    LocaleManager* locale = LocaleManager::Instance();
    std::string shown;
    RandomTextReference.clear();
    // Drawing 3, 0, 3, 7 makes the answer "ThreeZeroThreeSeven", whatever the language, while the
    // screen shows the translated words with commas. Each name has a single capital, its first
    // letter, so the joined names cannot be read as other digits.
    for (int i = 0; i < kDigits; ++i) {
        // The digit indexes `numbers`, so it must stay within 0 to 9. The draws are independent
        // and a digit may repeat.
        const int digit = engine().random().range(0, 10);
        challenge_[i] = digit;
        std::string word = locale->GetTextFromID("txt_digit_" + std::string(numbers[digit]));
        if (word.empty()) word = numbers[digit];  // a table without the word still asks
        if (i > 0) shown += ", ";
        shown += word;
        RandomTextReference += numbers[digit];
    }
    if (engine::Text* text = RandomPassword.get()) {
        text->text = shown;
        locale->ChangeFontForText(text);
    }
}

// ---- typing ----

void ParentSectionScript::OnBtnNumPadPress(engine::Object* Numpad) {
    if (!InputController::canInput() || !Numpad) return;
    AudioManager::Instance()->PlayButtonClickSound();
    CommonAnimationController::Instance()->Object_Scale_Animation(Numpad, 0);
    // With four digits typed, the button still sounds and bounces but the display no longer grows.
    if (IsEnterDIgit >= kDigits) return;
    // The display takes the label as it stands, possibly a digit of another script. The match
    // never reads it: it uses the English name that goes to ConcatString.
    engine::Object* label = Numpad->find("Text");
    engine::Text* text = label ? label->getComponent<engine::Text>() : nullptr;
    if (text) display_ += text->text;
    refreshDisplay();
}

void ParentSectionScript::OnBtnNumPadPress(int Numpad) {
    if (!InputController::canInput()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    if (IsEnterDIgit >= kDigits) return;
    display_ += std::to_string(Numpad);
    refreshDisplay();
}

// IsEnterDIgit and CountWord rise together, which keeps the index into LastWordLength below
// kDigits. Typing 7 after 3 stores length 5 at index 1 and makes PasswordToMatch "ThreeSeven".
void ParentSectionScript::ConcatString(const std::string& StringToConcat) {
    if (!InputController::canInput()) return;
    if (IsEnterDIgit < kDigits) {
        ++IsEnterDIgit;
        if (IsEnterDIgit == 1) showDeleteButton(true);
        LastWordLength[CountWord] = static_cast<int>(StringToConcat.size());
        ++CountWord;
        PasswordToMatch += StringToConcat;
    }
    // The newest digit's check replaces a pending one: a pass comes 0.2 s after the last digit.
    stopCoroutine(kCheck);
    // This also runs for a press beyond the fourth digit: nothing is recorded, but the wait starts
    // anew.
    startCoroutine(kCheck, OnCheckPasswordMatch());
}

void ParentSectionScript::OnbtnDeleteEnterDigit(engine::Object* button) {
    if (!InputController::canInput()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    if (button) CommonAnimationController::Instance()->Object_Scale_Animation(button, 0);
    if (IsEnterDIgit <= 0 || CountWord <= 0) {
        IsEnterDIgit = 0;
        CountWord = 0;
        return;
    }
    --CountWord;
    const std::size_t length = static_cast<std::size_t>(LastWordLength[CountWord]);
    // The stored length says how much the last name takes: "ThreeSeven" has 10 characters and the
    // last length is 5, so erasing from 5 leaves "Three". The min keeps the position from going
    // below zero.
    PasswordToMatch.erase(PasswordToMatch.size() - std::min(length, PasswordToMatch.size()));
    if (!display_.empty()) {
        // The display's last digit may be more than one byte (a digit of another script).
        std::size_t cut = display_.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(display_[cut]) & 0xC0) == 0x80) --cut;
        // `cut` now stands on the first byte of the last UTF-8 character, as continuation bytes
        // have 10 for their top bits. For a three-byte digit it has stepped back twice, and the
        // whole character goes.
        display_.erase(cut);
    }
    --IsEnterDIgit;
    if (IsEnterDIgit == 0) showDeleteButton(false);
    refreshDisplay();
}

// Keeps the keypad's order, display before record. Each of the two calls tests the input gate
// itself, so with input shut neither changes anything.
void ParentSectionScript::typeDigit(int digit, engine::Object* button) {
    if (button)
        OnBtnNumPadPress(button);
    else
        OnBtnNumPadPress(digit);
    ConcatString(numbers[digit]);
}

void ParentSectionScript::update() {
    // A popup opened above the gate gets the keys, not the gate below it.
    if (!isTopScreen()) return;
    engine::Input* in = engine::Input::of(engine());
    if (!in) return;
    for (int d = 0; d < 10; ++d) {
        // Adding d relies on the ten key codes of each row being consecutive.
        if (in->getKeyDown(int(engine::KeyCode::Alpha0) + d) ||
            in->getKeyDown(int(engine::KeyCode::Keypad0) + d)) {
            typeDigit(d, nullptr);
            // At most one digit is taken per frame: if 2 and 5 go down together, only 2 is typed,
            // and a Backspace in that frame is not read.
            return;
        }
    }
    if (in->getKeyDown(engine::KeyCode::Backspace)) OnbtnDeleteEnterDigit(nullptr);
}

void ParentSectionScript::showDeleteButton(bool shown) {
    if (engine::Object* del = btn_DeleteEnterDigit.get()) del->setActive(shown);
}

void ParentSectionScript::refreshDisplay() {
    if (engine::Text* text = DisplayPassword.get()) text->text = display_;
}

// ---- closing ----

void ParentSectionScript::OnCloseButtonPressed(engine::Object* button) {
    if (!InputController::canInput()) return;
    if (button) CommonAnimationController::Instance()->Object_Scale_Animation(button, 0);
    AudioManager::Instance()->PlayButtonClickSound();
    // Shutting input also holds back a check still waiting: it comes due within 0.2 s, finds
    // canInput false and does not route, so a gate being closed cannot pass.
    InputController::Instance()->DisableInputForDelay(kCloseGate);
    invoke(kClosePopup, kCloseDelay);
}

void ParentSectionScript::ClosePopup() {
    // The back step acts on the top screen, so it is taken only while that is this gate; otherwise
    // it would close the popup above.
    if (isTopScreen()) {
        StackManager::Instance()->OnBackButtonPressed(true);
        return;
    }
    // Something opened above the gate in the meantime: it stays; only the gate goes.
    engine::Object::destroy(object());
}

// A screen opened while the gate is up is drawn above it, whatever canvas it brings.
void ParentSectionScript::drawAboveGate(const std::string& topName) {
    StackManager* stack = StackManager::cached();
    engine::Object* top = stack ? stack->PeekScreen() : nullptr;
    if (!top || top == object() || topName == kGateName) return;
    const auto& entries = stack->GameWindowStack;
    auto gateAt = std::find_if(entries.begin(), entries.end(),
                               [this](const auto& r) { return r.get() == object(); });
    // A gate no longer in the stack has nothing to be covered, so the top screen's canvas is left
    // untouched.
    if (gateAt == entries.end()) return;
    const engine::Canvas* own = object()->getComponent<engine::Canvas>();
    const int order = own ? own->sortingOrder : 0;
    engine::Canvas* canvas = top->getComponent<engine::Canvas>();
    if (!canvas) canvas = top->addComponent<engine::Canvas>();
    // A higher order counts only together with overrideSorting. With the gate at 10, an overriding
    // canvas at 15 keeps its order, while one at 10, or one without the override, is set to 11.
    if (canvas->overrideSorting && canvas->sortingOrder > order) return;
    canvas->overrideSorting = true;
    canvas->sortingOrder = order + 1;
}

// ---- the check and the routing ----

engine::Co ParentSectionScript::OnCheckPasswordMatch() {
    co_await engine::waitForSeconds(kCheckDelay);
    // All three conditions are read after the wait, so a digit deleted meanwhile makes the match
    // fail. A check that fails for shut input or a popup above is not repeated; the next digit
    // press starts another.
    if (PasswordToMatch == RandomTextReference && InputController::canInput() && isTopScreen())
        route();
}

void ParentSectionScript::route() {
    // Must be set before the back step: onDisable resets the share follow-up of a gate that has
    // not passed, and routeShareFollowUp still has to read it.
    passed_ = true;
    InputController::Instance()->DisableInputForDelay(kPassGate);
    StackManager* stack = StackManager::Instance();
    stack->OnBackButtonPressed(true);  // the gate is the top screen: it goes
    // Taken after the gate has gone, as the mark to compare with: a routing that leaves the same
    // screen on top grants nothing.
    engine::Object* below = stack->PeekScreen();
    const std::string taken = routeAfterPass();
    // Whatever the pass opened is the parents' to use.
    if (engine::Object* opened = stack->PeekScreen(); opened && opened != below)
        AdultAccess::grant(opened);
    // The route only: the digits stay out of the log.
    engine::Log::info(std::string(kGateName) + " passed: " + taken);
}

std::string ParentSectionScript::routeAfterPass() {
    // A child change ends the routing here even when no switch came of it, so share and screen
    // values left in the game-UI state are not acted on.
    if (isChildChange) return switchChild();
    if (ParentSectionLinks::selectRhymesAwaitsGate()) {
        ParentSectionLinks::selectRhymesStartDownload();
        return "the rhyme download of SelectRhymes";
    }
    // An empty result means that no share was asked for; only then is a screen routed.
    std::string share = routeShareFollowUp();
    if (!share.empty()) return share;
    return routeScreen();
}

std::string ParentSectionScript::switchChild() {
    auto* prefs = engine().service<engine::Preferences>();
    const std::string chosen = prefs ? prefs->getString(kSelectChildName, "") : "";
    // Trimming only decides whether anything was chosen. The search below uses the name as stored,
    // so "Mia " keeps its trailing space.
    if (trimmed(chosen).empty()) return "the child change, with no child chosen";
    // Cleared before the roster is searched, so a name that matches nothing does not wait for the
    // next gate.
    if (prefs) (void)prefs->setString(kSelectChildName, "");
    MultiUserController* profiles = MultiUserController::Instance();
    // Only the roster child of exactly that name: an older roster may hold "Mia" and "Mia ",
    // and the chooser wrote the one the parent picked. A name that matches none changes nothing.
    const std::vector<std::string> roster = profiles->LoadCreatedUserDataFromAddUser();
    auto match = std::find(roster.begin(), roster.end(), chosen);
    if (match == roster.end()) return "the child change, to a name not on the roster";
    if (!profiles->SetCurrentActiveChild(*match, true, false))
        return "the child change, which failed";
    return "the child change";
}

std::string ParentSectionScript::routeShareFollowUp() {
    GameUIController* ui = GameUIController::Instance();
    // Each follow-up serves one pass: every handled case sets the value back to otherScreen and
    // returns a text, which keeps routeScreen from running as well.
    switch (ui->NextOpen_ParentShareScreen) {
        case Share::NativeShare:
            ui->NextOpen_ParentShareScreen = Share::otherScreen;
            return "the mission share";
        case Share::WhyItsFree: {
            StackManager* stack = StackManager::Instance();
            // The step would close the screen under the gate; on the main menu it would ask
            // to quit instead.
            if (stack->GetPeekScreenName() != "MainScreen") stack->OnBackButtonPressed(true);
            if (MainScreen* menu = MainScreen::Instance->get()) menu->UpdateResolution();
            ui->NextOpen_ParentShareScreen = Share::otherScreen;
            return "the story screen";
        }
        case Share::OurStoryHelp: {
            auto& share = ParentSectionLinks::onNativeShareWithImage;
            if (share) {
                // Granted before the call, so the pass already holds when the share starts;
                // without a running target none is given.
                AdultAccess::grantAction(kShareGrantSeconds);
                share();
            }
            ui->NextOpen_ParentShareScreen = Share::otherScreen;
            return share ? "the story share" : "the story share (not running)";
        }
        default:
            return {};
    }
}

std::string ParentSectionScript::routeScreen() {
    GameUIController* ui = GameUIController::Instance();
    StackManager* stack = StackManager::Instance();
    // Read but not reset, unlike the share follow-up; onDisable looks at the same value.
    const Route next = ui->nextScreen_fromParentSection;
    switch (next) {
        case Route::Images:
        case Route::Videos: {
            GameUIController::_selectCategoryOpenFrom =
                GameUIController::SELECTCATEGORY_OPENFROM::MainScreen;
            auto& open = ParentSectionLinks::selectCategoryOpenSettingsScreen;
            // Tested before the spawn, so the screen is not opened when nothing is there to route
            // it.
            if (!open) return "SelectCategoryForDownload (not running)";
            if (engine::Object* screen = stack->SpawnUIScreen("SelectCategoryForDownload"))
                open(screen, static_cast<int>(next));
            return "SelectCategoryForDownload";
        }
        case Route::RhymesGamePlayMode: {
            auto& complete = ParentSectionLinks::rhymesParentSectionComplete;
            // Called before the entry is tested, so an empty hook has to accept the call; the test
            // only picks the log text.
            complete();
            return complete ? "the rhymes player's controls"
                            : "the rhymes player's controls (not running)";
        }
        case Route::RhymesGamePlayMode_MoreRhymes: {
            auto& more = ParentSectionLinks::rhymesParentSectionCompleteMoreRhymes;
            more();
            return more ? "the rhymes player's list" : "the rhymes player's list (not running)";
        }
        case Route::MusicRoom_InstrumentLock: {
            auto& lock = ParentSectionLinks::musicRoomInstrumentLock;
            lock();
            return lock ? "the instrument lock" : "the instrument lock (not running)";
        }
        default: {
            // Every route without a case above lands here. "MoreApps" gives tab 3, "ShopScreen"
            // tab 2, and an empty or unknown name tab 0.
            const int tab = txtCurrentOpenScreen == "ShopScreen" ? kTabShop
                            : txtCurrentOpenScreen == "MoreApps" ? kTabKidsApp
                                                                 : kTabHome;
            const std::string name =
                std::string("Setting_Panel, tab ") + (tab == kTabShop      ? "Shop"
                                                      : tab == kTabKidsApp ? "KidsApp"
                                                                           : "Home");
            auto& select = ParentSectionLinks::settingsSelectDisplayTab;
            if (!select) return name + " (not running)";
            if (engine::Object* panel = stack->SpawnUIScreen("Setting_Panel")) select(panel, tab);
            return name;
        }
    }
}

/*
 * Turns presses on tabs into panel switches, and presses on the lock into a flag saved for the
 * current child. A tab press passes through OnInstrumentBtnClick, which filters it, to the
 * coroutine ManageInstrument, which moves the highlight at once but swaps pictures and panel only
 * after a wait. Btn_CurrentInstrument is the tab chosen and shownTab_ the tab whose panel is up;
 * they differ during that wait, and a failed switch goes back to shownTab_. The lock has two
 * routes, a timed hold on touch devices and a parent popup on keyboard devices. The names bound in
 * awake are the ones the later invoke and cancelInvoke calls use.
 */
#include "music/instruments/Gameplay_NewPianoMode.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/services/DeviceProfile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/localization/LocalizationExtention.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "foundation/screens/StackManager.h"
#include "music/instruments/InstrumentSelection.h"
#include "music/instruments/MusicRoomNavigation.h"
#include "music/instruments/PianoModeButtonHandler.h"
#include "shell/GamePlayUI.h"
#include "shell/GameUIController.h"

namespace {
constexpr const char* kLockBtn = "LockBtn";
constexpr const char* kLoadingCancel = "LoadingCancel";
constexpr const char* kDisableToast = "DisableToastAfterDelay";
constexpr const char* kKeyboardNavigation = "ExplicitKeyboardNavigation";
constexpr const char* kGamePlayScreen = "GamePlay";
constexpr const char* kSelectFirstSelectable = "SelectFirstSelectable";
constexpr double kFocusAfterPopup = 0.2;
// The device feature of keyboard devices, read when no keyboard service answers.
constexpr const char* kKeyboardFeature = "org.chromium.arc.device_management";

// Does nothing for a null object or one without a Canvas, so callers need no check of their own.
void setCanvasOrder(engine::Object* o, int order) {
    if (!o) return;
    if (auto* canvas = o->getComponent<engine::Canvas>()) canvas->sortingOrder = order;
}
}  // namespace

// The hook's answer is final, even when it is false. The device feature is read only when no hook
// is set, and without a DeviceProfile service the room is treated as a touch room.
bool Gameplay_NewPianoMode::isKeyboardDevice(engine::Engine& engine) {
    auto& hook = ScreenStackHooks::of(engine).isKeyBoardNavigation;
    if (hook) return hook();
    auto* device = engine.service<engine::DeviceProfile>();
    return device && device->hasSystemFeature(kKeyboardFeature);
}

void Gameplay_NewPianoMode::awake() {
    // A room that is still alive keeps the slot; a destroyed one reads as none, so the next room
    // to wake takes it over.
    if (!Instance->get()) Instance = engine::Ref<Gameplay_NewPianoMode>(this);
    holdView_.panel = Loading_Panel;
    bindMethod(kLockBtn, [this] { LockBtn(); });
    bindMethod(kLoadingCancel, [this] { LoadingCancel(); });
    bindMethod(kDisableToast, [this] {
        if (engine::Object* toast = Toast_Lock.get()) toast->setActive(false);
    });
    // On keyboard devices a tab's own click (its submit) reaches the room; pointer-down
    // announcements are ignored there.
    for (auto& ref : MainTabBtnSelect)
        if (InstrumentSelection* record = ref.get())
            if (engine::Button* tab = record->tab()) {
                // The handler holds a Ref instead of the raw pointer, so a tab destroyed in the
                // meantime reads as null and OnInstrumentBtnClick returns at once.
                engine::Ref<engine::Button> weak(tab);
                tab->onClick.join(
                    [this, weak] {
                        if (isKeyboardDevice(engine())) OnInstrumentBtnClick(weak.get());
                    },
                    this);
            }
}

// These joins are undone in onDisable, so a disabled room hears neither event and enabling it
// again does not add a second handler. The joins on the tabs' onClick, made in awake, last until
// onDestroy.
void Gameplay_NewPianoMode::onEnable() {
    PianoModeButtonHandler::OnPianoModeBtnPlay->join(
        [this](engine::Button* b) { instrumentBtnClick(b); }, this);
    // The room's keys act only while the game is the top screen, never under a popup.
    StackManager::OnScreenStatusUpdatedEvent->join(
        [this](bool, const std::string& top) {
            if (!isKeyboardDevice(engine())) return;
            const bool onTop = top == kGamePlayScreen;
            setKeyboardNavigationEnabled(onTop);
            // Back from a popup (the gate, a notice): the focus returns once the popup has
            // gone and taken its own selection with it.
            if (auto* navigation = object()->getComponent<ExplicitKeyboardNavigation>();
                onTop && navigation && navigation->IsListLoaded) {
                // Dropping the pending call first means that several returns to the top within 0.2
                // s end in a single focus move, 0.2 s after the last of them.
                navigation->cancelInvoke(kSelectFirstSelectable);
                navigation->invoke(kSelectFirstSelectable, kFocusAfterPopup);
            }
        },
        this);
}

void Gameplay_NewPianoMode::onDisable() {
    PianoModeButtonHandler::OnPianoModeBtnPlay->leaveAll(this);
    StackManager::OnScreenStatusUpdatedEvent->leaveAll(this);
}

// The handlers joined in awake capture this room, so a tab that outlives it must not keep them.
void Gameplay_NewPianoMode::onDestroy() {
    for (auto& ref : MainTabBtnSelect)
        if (InstrumentSelection* record = ref.get())
            if (engine::Button* tab = record->tab()) tab->onClick.leaveAll(this);
}

// Counterpart of the onClick handler from awake. The two test the device in opposite ways, so a
// press that raises both events is handled once.
void Gameplay_NewPianoMode::instrumentBtnClick(engine::Button* tab) {
    if (isKeyboardDevice(engine())) return;
    OnInstrumentBtnClick(tab);
}

// --- entry ---

void Gameplay_NewPianoMode::start() {
    if (GamePlayUI* gameplay = GamePlayUI::Instance->get()) gameplay->EnableCloseButton();
    MultiUserController* child = MultiUserController::Instance();
    // Only a stored 1 means locked; with another value the tabs stay free.
    IsInstrumentLock = child->GetCurrentChildValueInt(kLockKey) == 1;
    if (engine::Object* toast = Toast_Lock.get()) toast->setActive(false);
    if (engine::Object* lock = Btn_Lock.get())
        lock->setActive(child->GetCurrentChildValueInt(kLockVisibleKey) == 1);
    showLockImages();
    // The remembered tab is restored only under the lock. An unlocked room opens on the tab set in
    // the template, and so does a locked one when no tab bears the stored name.
    if (IsInstrumentLock) {
        const std::string remembered = child->GetCurrentChildValueString(kSelectedKey);
        for (auto& ref : MainTabBtnSelect) {
            InstrumentSelection* record = ref.get();
            engine::Button* tab = record ? record->tab() : nullptr;
            if (tab && tab->objectName() == remembered) {
                Btn_CurrentInstrument = tab;
                break;
            }
        }
    }
    // The first display takes the same path as later switches; isFirstTime shortens its wait to
    // one frame.
    startCoroutine(ManageInstrument(Btn_CurrentInstrument));
}

// --- tabs and panels ---

void Gameplay_NewPianoMode::OnInstrumentBtnClick(engine::Button* InstrumentBtn) {
    if (!InstrumentBtn) return;
    engine::Button* current = Btn_CurrentInstrument.get();
    // Compared by object name, so pressing the current tab again starts no switch. With no current
    // tab, every tab counts as another one.
    const bool other = !current || InstrumentBtn->objectName() != current->objectName();
    // The lock is part of this condition and not an early return, because a press under the lock
    // must still reach the toast below.
    if (InputController::canInput() && other && !IsInstrumentLock) {
        AudioManager::Instance()->PlayButtonClickSound();
        CommonAnimationController::Instance()->Object_Scale_Animation(InstrumentBtn->object(), 0);
        if (current) {
            GameUIController::Instance()->ShowBalloonAnimation(false);
            startCoroutine(ManageInstrument(InstrumentBtn));
        }
    }
    // Shown for every press under the lock, including one on the current tab or one made while
    // input is closed.
    if (IsInstrumentLock) showToast("txtInstrumentLocked");
}

// Matches by pointer. A tab that is not in MainTabBtnSelect gives null, which ManageInstrument
// handles like a panel that cannot be shown.
InstrumentSelection* Gameplay_NewPianoMode::recordOf(const engine::Button* tab) const {
    if (!tab) return nullptr;
    for (auto& ref : MainTabBtnSelect)
        if (InstrumentSelection* record = ref.get(); record && record->tab() == tab) return record;
    return nullptr;
}

// Works on the tab's child "ActiveImage": the selected tab gets canvas order 2 and the others 1,
// so it sorts above its neighbours. A tab without that child is left as it is.
void Gameplay_NewPianoMode::highlight(engine::Button* tab, bool selected) {
    if (!tab) return;
    engine::Object* active = tab->object()->find("ActiveImage");
    if (!active) return;
    if (auto* image = active->getComponent<engine::Image>()) {
        image->spritePath = selected ? Selected : Deselected;
        image->sprite.reset();
        if (image->sprite) image->setNativeSize();
    }
    setCanvasOrder(active, selected ? 2 : 1);
}

// Hides by deactivating, not by destroying, so panelFor can hand the same panel back when its tab
// is chosen again.
void Gameplay_NewPianoMode::showPanel(engine::Object* panel, bool shown) {
    if (!panel) return;
    panel->setActive(shown);
    if (auto* canvas = panel->getComponent<engine::Canvas>()) canvas->setEnabled(shown);
}

// PanelContain keeps the panel after the first call, so the template is spawned once per tab
// unless the panel is destroyed. A failure is not remembered, and the next press tries again. If
// the tab's subject is "Piano", the path is "Prefabs/GameMode/Instruments/Piano"; an empty subject
// spawns nothing, as the path would be the bare folder.
engine::Object* Gameplay_NewPianoMode::panelFor(InstrumentSelection& record) {
    if (engine::Object* panel = record.PanelContain.get()) return panel;
    engine::Button* tab = record.tab();
    const std::string instrument =
        tab ? PianoModeButtonHandler::tabSubject(tab->objectName()) : std::string();
    engine::Object* panel = instrument.empty()
                                ? nullptr
                                : StackManager::Instance()->SpawnPrefabFromResources(
                                      kInstrumentFolder + instrument, false, nullptr, false);
    if (!panel) {
        engine::Log::error("music room: no panel for the tab " +
                           (tab ? tab->objectName() : std::string("(none)")) +
                           "; the shown instrument stays");
        return nullptr;
    }
    // Joins the container before the layout is set, because local and anchored values are relative
    // to the parent. Only the height differs between instruments, through PosYval.
    panel->setParent(InstrumentsContainer.get());
    engine::Transform& t = panel->transform();
    t.localScale = {0.95f, 0.95f, 1};
    t.localPosition = {0, 0, 0};
    t.anchoredPosition = {0, record.PosYval};
    t.sizeDelta = {0, 500};
    record.PanelContain = panel;
    return panel;
}

// Works in two halves around a wait. The first moves the highlight and Btn_CurrentInstrument, and
// must unmark the old tab before the field is overwritten. The second no longer looks at the
// argument but reads the field again, since it may have changed during the wait.
engine::Co Gameplay_NewPianoMode::ManageInstrument(engine::Ref<engine::Button> tab) {
    if (engine::Button* given = tab.get()) {
        highlight(Btn_CurrentInstrument.get(), false);
        Btn_CurrentInstrument = given;
        highlight(given, true);
    }
    if (isFirstTime) {
        isFirstTime = false;
        co_await engine::nextFrame();
    } else {
        co_await engine::waitForSeconds(kSwitchWait);  // behind the closed book
    }
    // The tab current now: a second press during the wait wins.
    engine::Button* current = Btn_CurrentInstrument.get();
    InstrumentSelection* record = recordOf(current);
    engine::Object* panel = record ? panelFor(*record) : nullptr;
    if (!panel) {
        // The panel cannot be shown: everything stays on the instrument shown before.
        if (current != shownTab_.get()) {
            // With A shown and B failing to load, B loses the highlight, and A gets it back and
            // becomes current again. Leaving here also skips the save below, so B is not
            // remembered.
            highlight(current, false);
            highlight(shownTab_.get(), true);
            Btn_CurrentInstrument = shownTab_;
        }
        co_return;
    }
    // The comparison matters when two runs overlap. After presses on A and then B within the wait,
    // A's run already shows B's panel; without the test, B's run would switch that panel off and
    // on again.
    if (engine::Object* shown = Contain_CurrentInstrument.get(); shown && shown != panel)
        showPanel(shown, false);
    if (auto* bg = BG_Obj.get()) bg->spritePath = record->Img_BG, bg->sprite.reset();
    if (auto* bg = BG_Obj2.get()) bg->spritePath = record->Img_BG, bg->sprite.reset();
    if (auto* header = BGHeader_Obj.get())
        header->spritePath = record->Img_HeaderBG, header->sprite.reset();
    // An empty Img_Button_Bg changes nothing, so the tabs keep the picture of whichever instrument
    // last set one.
    if (!record->Img_Button_Bg.empty())
        for (auto& ref : MainTabBtnSelect)
            if (InstrumentSelection* other = ref.get())
                if (engine::Button* b = other->tab())
                    if (auto* image = b->object()->getComponent<engine::Image>())
                        image->spritePath = record->Img_Button_Bg, image->sprite.reset();
    Contain_CurrentInstrument = panel;
    shownTab_ = current;
    showPanel(panel, true);
    // Must follow showPanel: the navigation collects active objects only, so a panel still hidden
    // would contribute no keys.
    rebuildKeyboardNavigation();
    (void)MultiUserController::Instance()->SetCurrentChildValue(kSelectedKey, current->objectName(),
                                                                true);
}

// --- the lock ---

void Gameplay_NewPianoMode::showLockImages() {
    engine::Object* lock = Btn_Lock.get();
    if (!lock) return;
    if (engine::Object* on = lock->find("Image-Lock")) on->setActive(IsInstrumentLock);
    if (engine::Object* off = lock->find("Image-Unlock")) off->setActive(!IsInstrumentLock);
}

void Gameplay_NewPianoMode::showToast(const std::string& textId) {
    engine::Object* toast = Toast_Lock.get();
    if (!toast) return;
    if (engine::Object* text = toast->find("Text"))
        LocalizationExtention::setTextWithID(text->getComponent<engine::Text>(), textId);
    toast->setActive(true);
    // Restarts the timer, so a toast that replaces another stays its full 2.5 s and does not
    // vanish with the first one's timer.
    cancelInvoke(kDisableToast);
    invoke(kDisableToast, kToastSeconds);
}

engine::Object* Gameplay_NewPianoMode::loadingPart(const char* path) const {
    engine::Object* panel = Loading_Panel.get();
    return panel ? panel->find(path) : nullptr;
}

// Starts a hold: shows the view and schedules LockBtn after kHoldSeconds. OnLockBtnUp and
// LoadingCancel both drop that schedule, so a release before the time is up leaves the lock
// unchanged.
void Gameplay_NewPianoMode::OnLocksBtnDown(engine::Object* clickedBtn) {
    if (!InputController::canInput() || isKeyboardDevice(engine())) return;
    if (engine::Object* hint = loadingPart("Loading_1/txt_Hold")) {
        hint->setActive(false);
        LocalizationExtention::setTextWithID(
            hint->getComponent<engine::Text>(),
            IsInstrumentLock ? "txtHoldToUnLockInstrument" : "txtHoldToLockInstrument");
        hint->setActive(true);
    }
    // A release less than 1.5 s ago has left a LoadingCancel pending. Left in place, it would fire
    // during this new hold, clear the view and cancel the new LockBtn as well.
    if (isInvoking(kLoadingCancel)) {
        cancelInvoke(kLoadingCancel);
        holdView_.resetRing();
    }
    InputController::Instance()->DisableInputForDelay(0.5);
    CommonAnimationController::Instance()->Object_Scale_Animation(clickedBtn, 0);
    UserPressObject = clickedBtn;
    SetObjectWhenLoadingScreen();
    cancelInvoke(kLockBtn);
    invoke(kLockBtn, kHoldSeconds);
}

// UserPressObject must be set before this call, as the view is shown for that object.
void Gameplay_NewPianoMode::SetObjectWhenLoadingScreen() {
    holdView_.show(UserPressObject.get());
}

// Cancels the toggle at once, while the view stays with its count stopped until LoadingCancel
// clears it 1.5 s later. After a completed hold LockBtn has already run, and there is no toggle
// left to cancel.
void Gameplay_NewPianoMode::OnLockBtnUp() {
    if (isKeyboardDevice(engine())) return;
    invoke(kLoadingCancel, kClearAfterRelease);
    holdView_.stopCount();
    cancelInvoke(kLockBtn);
}

// The keyboard route to the lock. It toggles nothing itself but opens the parent popup.
void Gameplay_NewPianoMode::OnLocksBtnClick(engine::Object* clickedBtn) {
    if (!InputController::canInput() || !isKeyboardDevice(engine())) return;
    AudioManager::Instance()->PlayButtonClickSound();
    InputController::Instance()->DisableInputForDelay(0.5);
    CommonAnimationController::Instance()->Object_Scale_Animation(clickedBtn, 0);
    UserPressObject = clickedBtn;
    // Set before the popup is spawned, so the destination is already in place when the popup
    // appears.
    GameUIController::Instance()->nextScreen_fromParentSection =
        GameUIController::NEXTSCREEN_FROMPARENTSECTION::MusicRoom_InstrumentLock;
    StackManager::Instance()->SpawnUIScreen("ParentSectionPopUp");
    // Keeps the room's keys from acting under the popup. The screen handler joined in onEnable
    // turns them on again once the game is the top screen.
    setKeyboardNavigationEnabled(false);
}

// Runs after each completed switch, because every panel brings its own keys. Inactive tabs and a
// hidden lock button are left out, so the focus cannot land on them.
void Gameplay_NewPianoMode::rebuildKeyboardNavigation() {
    if (!isKeyboardDevice(engine())) return;
    auto* navigation = object()->getComponent<ExplicitKeyboardNavigation>();
    if (!navigation) return;
    musicroom::NavigationParts parts;
    for (auto& ref : MainTabBtnSelect)
        if (InstrumentSelection* record = ref.get())
            if (engine::Button* tab = record->tab(); tab && tab->object()->activeInHierarchy())
                parts.tabs.push_back(tab);
    parts.currentTab = Btn_CurrentInstrument.get();
    parts.panel = Contain_CurrentInstrument.get();
    if (engine::Object* lock = Btn_Lock.get(); lock && lock->activeInHierarchy()) parts.lock = lock;
    musicroom::buildNavigation(*navigation, parts);
    navigation->SelectFirstSelectable();
}

void Gameplay_NewPianoMode::update() {
    // The book that closes over the room, and a popup above it, take the covered selection
    // away; when input opens again the focus comes back where it was.
    const bool open = InputController::canInput();
    // Acts only on the frame where input goes from closed to open. Without inputWasOpen_, the
    // focus would be pulled back on every frame and the keys could not move it.
    if (open && !inputWasOpen_ && isKeyboardDevice(engine()))
        if (auto* navigation = object()->getComponent<ExplicitKeyboardNavigation>();
            navigation && navigation->enabled() && navigation->IsListLoaded)
            navigation->SelectFirstSelectable();
    inputWasOpen_ = open;
}

void Gameplay_NewPianoMode::setKeyboardNavigationEnabled(bool enabled) {
    for (auto& c : object()->components())
        if (c->isAlive() && c->typeName() == kKeyboardNavigation) c->setEnabled(enabled);
}

// Saves first and changes the room afterwards, reading the flag back so that pictures and toast
// follow the stored value. From a locked room, "0" is written, the value read back is 0,
// IsInstrumentLock becomes false and the toast says unlocked.
void Gameplay_NewPianoMode::LockBtn() {
    InputController::Instance()->DisableInputForDelay(0.5);
    MultiUserController* child = MultiUserController::Instance();
    const std::string before = IsInstrumentLock ? "1" : "0";
    if (auto saved = child->SetCurrentChildValue(kLockKey, IsInstrumentLock ? "0" : "1", true);
        !saved) {
        // A lock that did not reach the child's file is not a lock: the room keeps the state
        // it had, in memory too, and no toast claims the change.
        engine::Log::error("The instrument lock was not changed: " + saved.error().message);
        if (auto restored = child->SetCurrentChildValue(kLockKey, before, false); !restored)
            engine::Log::error(restored.error().message);
        LoadingCancel();
        return;
    }
    IsInstrumentLock = child->GetCurrentChildValueInt(kLockKey) == 1;
    showLockImages();
    showToast(IsInstrumentLock ? "txtInstrumentLocked" : "txtInstrumentUnlocked");
    LoadingCancel();
}

// Ends a hold, whether called by LockBtn on success or failure, or by the timer started at
// release. The view needs the pressed object, so the reference is dropped last. One completed hold
// can bring two calls, the second with no object left.
void Gameplay_NewPianoMode::LoadingCancel() {
    InputController::Instance()->DisableInputForDelay(0.2);
    holdView_.clear(UserPressObject.get());
    cancelInvoke(kLockBtn);
    UserPressObject.reset();
}

void Gameplay_NewPianoMode::PlayClipAudio(std::shared_ptr<const engine::AudioClip> clip,
                                          float dealy) {
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    source->setClip(nullptr);
    engine::Ref<engine::AudioSource> weak(source);
    // The lambda captures nothing and takes its values as parameters, because parameters are
    // copied into the coroutine's frame, while captures would die with the temporary lambda at the
    // end of this statement.
    startCoroutine([](engine::Ref<engine::AudioSource> s,
                      std::shared_ptr<const engine::AudioClip> c, float d) -> engine::Co {
        if (d > 0) co_await engine::waitForSeconds(d);
        // The source may have been destroyed during the wait, so it is looked up again here.
        if (engine::AudioSource* a = s.get()) a->playOneShot(c);
    }(weak, std::move(clip), dealy));
}

/*
 * Runs the toy phone: an animal keypad with outgoing and incoming calls, and a number pad whose
 * call plays a rhyme. A tap usually closes input for a moment and schedules the next step by name,
 * so that hanging up or switching tabs can cancel pending steps. awake binds those names before
 * start schedules the first incoming call. ClickedAnimalBtnName carries the chosen animal from a
 * key or an incoming ring into the connected call, while isRhymesMode and isRhymesScreen tell the
 * highlight which keys are on show. Animal calls end in OnDisconnectCallAnimalButtonClick, which
 * deals a fresh keypad.
 */
#include "modes/phone/PhoneMode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "content/packs/PhotoAssetBundleManager.h"
#include "content/rhymes/RhymesAssetBundleManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PunchTween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/io/Preferences.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/BackgroundMusicController.h"
#include "foundation/device/VibationController.h"
#include "foundation/effects/ParticleSpawner.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"
#include "modes/phone/CallingScreen_Selection.h"
#include "modes/phone/PhoneModeImageScriptable.h"
#include "shell/AdultHoldView.h"
#include "shell/GamePlayUI.h"

namespace {
// Named steps: delayed and repeating calls, and timed sequences, cancelled by these names.
constexpr const char* kCallingAnimationButtonClick = "CallingAnimationButtonClick";
// This name, kPlayVoice, kHighlight and kVibrate label coroutines and are ended with
// stopCoroutine. The others are bound to methods in awake for invoke and are ended with
// cancelInvoke, which does not reach a coroutine.
constexpr const char* kCallingAnimalScreen = "CallingAnimalScreen";
constexpr const char* kConnectCall = "ConnectCall";
constexpr const char* kPlayVoice = "playSoundFor_AnimalVoice";
constexpr const char* kCallTimer = "Call_Timer_ReceivedScreen";
constexpr const char* kDisconnectInvoke = "OnDisconnectCallAnimalButtonInvoke";
constexpr const char* kHighlight = "HightLight_AnimalModeButtonAnimation";
constexpr const char* kReceivingCall = "Receiving_Call";
constexpr const char* kIncomingCallInvoke = "IncomingCallInvoke";
constexpr const char* kVibrate = "_Vibrate";
constexpr const char* kAcceptIncomingCall = "AcceptIncomingCall";
constexpr const char* kAnimalSoundInInvoke = "AnimalSoundInInvoke";
constexpr const char* kCallingNumberButtonClicked = "CallingNumberButtonClicked";
constexpr const char* kStartRhymesInMode = "StartRhymesInMode";
constexpr const char* kAutoCutCall = "autoCutCall";
constexpr const char* kSetDefaultForNumberMode = "SetDefaultForNumberMode";
constexpr const char* kIdleHighlight = "callIdle_AnimationOnRhymesBtn";
constexpr const char* kMoreRhymesBtnClick = "MoreRhymesBtnClick";
constexpr const char* kLoadingCancel = "LoadingCancel";

constexpr const char* kPhoneBundle = "Animals_PhoneMode";
// Tabs are told apart by finding these texts inside the button's object name, so the spelling has
// to match the layout's.
constexpr const char* kAnimalTab = "Disbale-AnimalMode";
constexpr const char* kNumberTab = "Disbale-RhymeMode";

// The highlight's five waves, 0.2 s apart: each lists its keypad positions in order.
constexpr std::array<std::array<int, 3>, 5> kWaves{
    {{0, -1, -1}, {3, 1, -1}, {6, 4, 2}, {7, 5, -1}, {8, -1, -1}}};
// The five waves start 5.0, 5.2, 5.4, 5.6 and 5.8 s after startHighlight.
constexpr double kHighlightWait = 5, kWaveStep = 0.2;
constexpr double kRingGap = 0.7;        // after each ring-back tune and each ringtone
constexpr double kPressDown = 10;       // how far a pressed key goes down
constexpr double kPadIdleFirst = 8;     // idle waves after a digit key
constexpr double kRhymeIdleFirst = 10;  // idle waves after a rhyme starts or a tab switch
constexpr double kIdlePeriod = 15;

bool canInput() {
    return InputController::canInput();
}
// The call buttons close input for longer than the delay of the step they schedule, as with 3 s
// against 1 s in OnCallingAnimalButton, so a second tap cannot schedule that step again.
void closeInput(double seconds) {
    InputController::Instance()->DisableInputForDelay(seconds);
}
void setShown(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* obj = o.get()) obj->setActive(shown);
}
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
// Leaves out children already destroyed, so the display's digit counts cover digits still in use.
// A null parent gives an empty list.
std::vector<engine::Object*> liveChildren(engine::Object* parent) {
    std::vector<engine::Object*> out;
    if (!parent) return out;
    for (engine::Object* c : parent->children())
        if (!c->isDestroyed()) out.push_back(c);
    return out;
}
// Searches depth first and returns the first match. The root's own name is not tested, a destroyed
// child is skipped with all below it, and the root must not be null.
engine::Object* findDeep(engine::Object* root, std::string_view name) {
    for (engine::Object* c : root->children()) {
        if (c->isDestroyed()) continue;
        if (c->name() == name) return c;
        if (engine::Object* found = findDeep(c, name)) return found;
    }
    return nullptr;
}
// The key an animal picture belongs to: the picture sits on the key's first child.
engine::Object* keyOfImage(const engine::Ref<engine::Image>& image) {
    engine::Image* i = image.get();
    engine::Object* holder = i ? i->object()->parent() : nullptr;
    return holder ? holder->parent() : nullptr;
}
// The way down that matches keyOfImage's way up: the first child of the key's first child. A
// missing step gives null, so callers need a single test.
engine::Image* pictureOnKey(engine::Object* key) {
    engine::Object* holder = key && key->childCount() > 0 ? key->child(0) : nullptr;
    engine::Object* picture = holder && holder->childCount() > 0 ? holder->child(0) : nullptr;
    return picture ? picture->getComponent<engine::Image>() : nullptr;
}
void setText(const engine::Ref<engine::Text>& t, std::string s) {
    if (engine::Text* text = t.get()) text->text = std::move(s);
}
}  // namespace

// ---- life ----

void PhoneMode::awake() {
    // A phone that wakes while Instance still points at another one leaves it there.
    if (!Instance->get()) Instance = engine::Ref<PhoneMode>(this);
    holdView_.panel = Loading_Panel;
    // The ratio is height over width: an upright 1080 by 2400 screen gives about 2.22 and passes
    // start's test for a tall phone.
    const engine::ScreenMetrics screen = engine::Screen::metricsOf(engine());
    // A screen with no size yet has no aspect: 0, never a division by zero.
    AspectRatio = screen.width > 0 && screen.height > 0
                      ? static_cast<float>(screen.height) / static_cast<float>(screen.width)
                      : 0;
    bindMethod(kCallingAnimationButtonClick, [this] { CallingAnimationButtonClick(); });
    bindMethod(kConnectCall, [this] { ConnectCall(); });
    bindMethod(kCallTimer, [this] { Call_Timer_ReceivedScreen(); });
    // Bound with true, so a delayed hang-up goes on to SetAnimalMode, with a new deal, a new wait
    // for an incoming call and a new highlight.
    bindMethod(kDisconnectInvoke, [this] { OnDisconnectCallAnimalButtonClick(true); });
    bindMethod(kReceivingCall, [this] { Receiving_Call(); });
    bindMethod(kIncomingCallInvoke, [this] { IncomingCallInvoke(); });
    bindMethod(kAcceptIncomingCall, [this] { AcceptIncomingCall(); });
    bindMethod(kAnimalSoundInInvoke, [this] { AnimalSoundInInvoke(); });
    bindMethod(kCallingNumberButtonClicked, [this] { CallingNumberButtonClicked(); });
    bindMethod(kStartRhymesInMode, [this] { StartRhymesInMode(); });
    bindMethod(kAutoCutCall, [this] { autoCutCall(); });
    bindMethod(kSetDefaultForNumberMode, [this] { SetDefaultForNumberMode(); });
    bindMethod(kIdleHighlight, [this] { callIdle_AnimationOnRhymesBtn(); });
    bindMethod(kMoreRhymesBtnClick, [this] { MoreRhymesBtnClick(); });
    bindMethod(kLoadingCancel, [this] { LoadingCancel(); });
}

void PhoneMode::onEnable() {
    // Both handlers join under this, which is the key onDisable uses to take them off again.
    GamePlayUI::OnGameStartEvent->join(
        [this] {
            if (GamePlayUI* ui = GamePlayUI::Instance->get()) ui->EnableCloseButton();
        },
        this);
    StackManager::OnScreenStatusUpdatedEvent->join(
        [this](bool, const std::string& top) {
            GamePlayUI* ui = GamePlayUI::Instance->get();
            if (!ui) return;
            // The slider hides while the adult screen is open over the phone.
            if (contains(top, "GamePlay"))
                ui->EnableCloseSlider();
            else
                ui->DisableCloseSlider();
        },
        this);
}

void PhoneMode::onDisable() {
    if (GamePlayUI* ui = GamePlayUI::Instance->get()) ui->DisableCloseSlider();
    GamePlayUI::OnGameStartEvent->leaveAll(this);
    StackManager::OnScreenStatusUpdatedEvent->leaveAll(this);
}

// The bound steps capture this, so none of them may run after the component is gone.
void PhoneMode::onDestroy() {
    cancelInvoke();
    stopAllCoroutines();
}

void PhoneMode::start() {
    // The badge starts hidden and shows only while the stored key is 0, that is until a completed
    // hold writes 1 in MoreRhymesBtnClick. Without the preferences service it stays hidden.
    setShown(btn_RhymesSettings_Toggle, false);
    // A value of 0 means vibration is on; any other value turns it off.
    isVibration =
        MultiUserController::Instance()->GetCurrentChildValueInt("isFireworkVibration") == 0;
    if (auto* prefs = engine().service<engine::Preferences>())
        if (prefs->getInt(kBadgeKey, 0) == 0) setShown(btn_RhymesSettings_Toggle, true);
    // Two sources keep sounds apart: this one carries the rhyme and the one-shot call sounds, the
    // one on "Phone-Rhymes" the piano notes and the animals tapped during a rhyme. A note
    // therefore never replaces the rhyme's clip.
    thisAudioSource = object()->getComponent<engine::AudioSource>();
    if (engine::Object* rhymes = object()->find("Phone-Rhymes"))
        thisAnimationAudioSource = rhymes->getComponent<engine::AudioSource>();
    startCoroutine(ManagePhoneScreen(Current_Btn));
    // AnimalNames is a pool that deal uses up, while List_MainAnimals stays whole to refill it.
    // NumberAnimalNames is a second pool, so the rhyme's keys are dealt independently of the
    // animal keypad.
    if (Animal_ImgScriptable)
        for (const List_AnimalDetail& d : Animal_ImgScriptable->lstAnimalData) {
            AnimalNames.push_back(d.AnimalName);
            List_MainAnimals.push_back(d.AnimalName);
        }
    NumberAnimalNames = List_MainAnimals;
    // Such a list is logged and still used. With 7 animals two keys are hidden; with 20, the third
    // deal draws the last 2 and then refills its pool from the 18 not yet on the keys.
    if (List_MainAnimals.size() < kKeys || List_MainAnimals.size() % kKeys != 0) {
        engine::Log::error("PhoneMode: the animal list holds " +
                           std::to_string(List_MainAnimals.size()) +
                           " animals, not a multiple of nine");
    }
    // Has to follow the filling of the lists, because deal draws from them and shownKeys counts
    // them.
    SetAnimalMode();
    // A tall phone held upright: the top panel moves down, clear of the rounded corners.
    if (AspectRatio > 2)
        if (engine::Object* top = findDeep(object(), "Top-Panel"))
            engine::doAnchorPosY(*top, -35, 0.001);
}

void PhoneMode::lateUpdate() {
    // Runs each frame, so the phone follows a change in the size of its room.
    fitBody();
}

void PhoneMode::fitBody() {
    // Keyboard devices lay the phone out at a fixed size of their own.
    if (KeyboardNavigationController::isKeyBoardNavigation.get()) return;
    engine::Object* body = object()->find("Phone");
    if (!body) return;
    // The scale is the smaller of the two ratios and never above 1, so the body shrinks to fit but
    // is not enlarged. A 1000 by 2000 body in an 800 by 1800 room gets min(1, 0.8, 0.9) = 0.8.
    // While either size is zero the last scale stays.
    const engine::Rect room = engine::localRect(object());
    const engine::Vec2 size = body->transform().sizeDelta;
    if (size.x <= 0 || size.y <= 0 || room.width <= 0 || room.height <= 0) return;
    const float s = std::min({1.0f, room.width / size.x, room.height / size.y});
    body->transform().localScale = {s, s, 1};
}

// ---- lookups ----

const List_AnimalDetail* PhoneMode::recordOf(const std::string& animalName) const {
    return Animal_ImgScriptable ? Animal_ImgScriptable->find(animalName) : nullptr;
}

// Fewer animals than keys means fewer keys: with 7 animals, positions 7 and 8 are not shown.
int PhoneMode::shownKeys() const {
    return static_cast<int>(std::min<std::size_t>(kKeys, List_MainAnimals.size()));
}

// Reads an animal's name back from the picture on its key: "a/b/Cat" gives "Cat", a path without a
// slash is returned whole, and no image gives an empty name. Records and voices are then looked up
// by this name, so picture and animal names must agree.
std::string PhoneMode::pictureName(const engine::Image* image) {
    if (!image) return {};
    const std::string& path = image->spritePath;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// 125 s gives "02:05". Minutes wrap at 60 and hours are not shown, so 3600 s reads "00:00" again.
std::string PhoneMode::timerText(float seconds) {
    const int whole = static_cast<int>(seconds);
    char out[16];
    std::snprintf(out, sizeof out, "%02d:%02d", (whole / 60) % 60, whole % 60);
    return out;
}

// A missing clip counts as 0 s, which lets the ring timings fall back to their gaps alone.
double PhoneMode::lengthOf(const Clip& clip) {
    return clip ? clip->length() : 0.0;
}

PhoneMode::Clip PhoneMode::voiceOf(const std::string& animalName) const {
    // "Cat" asks for "Cat_Voice", but "Monkey" asks for "Monkey_Voice_Phone". The test looks for
    // the text anywhere, so a longer name ending in "Monkey" takes the phone clip too.
    std::string name = animalName + "_Voice";
    if (contains(name, "Monkey_Voice")) name = animalName + "_Voice_Phone";
    BackgroundMusicController* music = BackgroundMusicController::cached();
    return music ? music->GetAssetBundleSoundForVoice(name) : nullptr;
}

void PhoneMode::showPicture(const std::string& path) {
    if (engine::Image* image = callingImage.get()) {
        // The path and the ready sprite are kept exclusive: setting a path drops a sprite, and
        // CallingNumberButtonClicked clears the path when it sets a sprite.
        image->spritePath = path;
        image->sprite.reset();
    }
}

// ---- the deal ----

void PhoneMode::deal(std::vector<std::string>& pool,
                     std::vector<engine::Ref<engine::Image>>& images) {
    // Draws without repeats: a dealt name is erased from the pool, so it returns only after the
    // pool has run out. With 18 animals, two deals show all of them before one comes back.
    const int shown = shownKeys();
    std::vector<std::string> dealt;
    for (int p = 0; p < static_cast<int>(images.size()) && p < kKeys; ++p) {
        engine::Image* image = images[static_cast<std::size_t>(p)].get();
        if (engine::Object* key = keyOfImage(images[static_cast<std::size_t>(p)]))
            key->setActive(p < shown);
        if (p >= shown || !image) continue;
        // A list that is not a multiple of nine runs dry mid-deal: it goes on with the animals
        // not yet on these keys.
        if (pool.empty())
            for (const std::string& name : List_MainAnimals)
                if (std::find(dealt.begin(), dealt.end(), name) == dealt.end())
                    pool.push_back(name);
        // Guards the draw below, which has no valid index in an empty pool.
        if (pool.empty()) break;
        // Usable as an index because range leaves out its upper bound.
        const int index = engine().random().range(0, static_cast<int>(pool.size()));
        const std::string name = pool[static_cast<std::size_t>(index)];
        // A name without a record still uses up its draw; the key then keeps the picture it had.
        if (const List_AnimalDetail* record = recordOf(name)) {
            image->spritePath = record->enable_AnimalImage;
            image->sprite.reset();
        }
        dealt.push_back(name);
        pool.erase(pool.begin() + index);
    }
    // Refilled at once, so the next deal starts from the full list and may repeat animals now on
    // the keys. With exactly nine animals each deal is the same nine in a new order.
    if (pool.empty()) pool = List_MainAnimals;
}

void PhoneMode::SetAnimalMode() {
    isRhymesMode = false;
    isRhymesScreen = false;
    showAnimalPanels(true, false, false);
    deal(AnimalNames, lstAnimalBtnImg);
    // The first key becomes the chosen animal, so the call button has someone to ring before the
    // child taps a key.
    if (!lstAnimalBtnImg.empty())
        if (engine::Image* first = lstAnimalBtnImg.front().get()) {
            showPicture(first->spritePath);
            ClickedAnimalBtnName = pictureName(first);
        }
    scheduleIncomingCall();
    startHighlight();
}

void PhoneMode::SetNumberAnimalMode() {
    deal(NumberAnimalNames, lstNumberAnimalBtnImg);
}

void PhoneMode::scheduleIncomingCall() {
    // Cancelled first so that one incoming call at most is waiting. Each deal or animal key tap
    // starts the wait afresh, so the phone does not ring while the child keeps tapping keys.
    cancelInvoke(kReceivingCall);
    invoke(kReceivingCall, AUTO_CALL_TIME);
}

void PhoneMode::showAnimalPanels(bool keypad, bool connected, bool ringing) {
    // The callers pass true for one panel at a time. The connected panel also serves an outgoing
    // call that is still ringing, with the grey picture in it.
    setShown(Keypad_Animal_Panel, keypad);
    setShown(Connected_AnimalCall_Panel, connected);
    setShown(calling_Animal_Panel, ringing);
}

void PhoneMode::showGlow(bool glow, bool inner) {
    engine::Object* g = Particle_PhoneScreenGlow.get();
    if (!g) return;
    // The first child is the inner glow. Ringing shows the outer glow alone and a connected call
    // shows both; the child is set before its parent so the glow appears in its final state.
    if (g->childCount() > 0) g->child(0)->setActive(inner);
    g->setActive(glow);
}

void PhoneMode::fireButtonPress(engine::Object* key) {
    if (!key) return;
    if (auto* animator = key->getComponent<engine::Animator>()) animator->setTrigger("Btn_Press");
}

// ---- tabs ----

bool PhoneMode::isPressedCurrentTab(const engine::Button* pressed) const {
    // Compares object names, not pointers, so two buttons with the same name count as the same
    // tab.
    const engine::Button* current = Current_Btn.get();
    return pressed && current && pressed->objectName() == current->objectName();
}

engine::Co PhoneMode::ManagePhoneScreen(engine::Ref<engine::Button> btnObj) {
    // Until this wait ends Current_Btn and Current_Screen still describe the old tab. The tab
    // handler closes input for 0.7 s, longer than these 0.5 s, so another tab tap cannot slip in
    // between.
    co_await engine::waitForSeconds(0.5);
    Current_Btn = btnObj;
    setShown(Current_Screen, false);
    // When no entry matches the button, Current_Screen keeps its value and the same panel is shown
    // again below.
    for (auto& ref : MainTabBtnSelect)
        if (CallingScreen_Selection* tab = ref.get())
            if (tab->btn_Screen.get() && tab->btn_Screen.get() == Current_Btn.get()) {
                Current_Screen = tab->PanelContain;
                break;
            }
    setShown(Current_Screen, true);
    // Ends a hold that is running when the wait is over, before its button is hidden.
    if (UserPressObject.get() || isInvoking(kMoreRhymesBtnClick)) LoadingCancel();
    setShown(RhymesMoreDownload, false);
    if (engine::Button* b = btnObj.get(); b && contains(b->objectName(), kNumberTab))
        setShown(RhymesMoreDownload, true);
}

void PhoneMode::OnPhoneScreenChange_BtnClick(engine::Button* PhoneScreenChange_Btn) {
    if (!canInput() || !PhoneScreenChange_Btn || isPressedCurrentTab(PhoneScreenChange_Btn)) return;
    // Without this the rhyme's timed end would fire later and run its hang-up on the other tab.
    cancelInvoke(kAutoCutCall);
    closeInput(0.7);
    showGlow(false, false);
    ActionOn_Disconnecting_Animal_Call();
    Stop_IdleAnimation_NumberBtn();
    AudioManager::Instance()->PlayButtonClickSound();
    startCoroutine(ManagePhoneScreen(engine::Ref<engine::Button>(PhoneScreenChange_Btn)));
    // A hold running on the adult button ends with the button: it can open nothing later.
    if (UserPressObject.get() || isInvoking(kMoreRhymesBtnClick)) LoadingCancel();
    setShown(RhymesMoreDownload, false);
    destroyRhymeEffects();
    engine::Animator* animator = Switch_Animator.get();
    // Triggers are set only while the switch is visible. Opening the animal tab fires "To_Rhyme"
    // and opening the number tab fires "To_Animal".
    const bool switchShown = animator && animator->object()->activeInHierarchy();
    if (contains(PhoneScreenChange_Btn->objectName(), kAnimalTab)) {
        isRhymesMode = false;
        if (switchShown) animator->setTrigger("To_Rhyme");
        if (auto* music = BackgroundMusicController::cached())
            music->PlayBackgroundMusicForPhoneMode();
        startHighlight();
        SetAnimalMode();
    } else {
        trimDisplay();
        // Called directly rather than after a delay, so a tab left during a rhyme shows the number
        // pad when it opens again. It also stops the call source and brings the background music
        // back.
        SetDefaultForNumberMode();
        if (switchShown) animator->setTrigger("To_Animal");
        isRhymesMode = true;
        isRhymesScreen = false;
        // The number tab repeats its highlight on a schedule, whereas the animal keypad starts one
        // highlight per deal or tap.
        startIdleHighlight(kRhymeIdleFirst);
    }
}

// ---- the animal keypad ----

void PhoneMode::OnAnimalBtnClick(engine::Object* clickedBtn) {
    if (!canInput() || !clickedBtn) return;
    // A tap on a key puts off the incoming call.
    scheduleIncomingCall();
    // The old highlight is stopped before a new one starts, so the 5 s wait counts from this tap.
    stopCoroutine(kHighlight);
    startHighlight();
    ButtonClickAnimation(clickedBtn, true);
    engine::Image* picture = pictureOnKey(clickedBtn);
    if (!picture) return;
    showPicture(picture->spritePath);
    // This name decides whom the call button rings and whose voice answers.
    ClickedAnimalBtnName = pictureName(picture);
    PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance();
    Clip name =
        photos ? photos->getAudioFromDownloadAsset(ClickedAnimalBtnName, kPhoneBundle) : nullptr;
    if (!name) return;  // no name clip: nothing plays and input stays open
    startCoroutine(playSound(name, 0));
    // Input stays closed for the length of the name, so a second tap does not speak over it.
    closeInput(name->length());
}

void PhoneMode::startHighlight() {
    startCoroutine(kHighlight, HightLight_AnimalModeButtonAnimation());
}

engine::Object* PhoneMode::keyForHighlight(int position) const {
    // Maps a wave position to the keypad now on show: the animal keys, the digit pad, or the
    // animals shown during a rhyme. A position past the end gives null. It must not be negative,
    // which the loop over kWaves ensures by stopping at -1.
    const auto p = static_cast<std::size_t>(position);
    if (!isRhymesMode) return p < lstAnimalBtnImg.size() ? keyOfImage(lstAnimalBtnImg[p]) : nullptr;
    if (!isRhymesScreen) {
        engine::Object* pad = NumberModeNumberLower.get();
        return pad && position < pad->childCount() ? pad->child(position) : nullptr;
    }
    return p < lstNumberAnimalBtnImg.size() ? keyOfImage(lstNumberAnimalBtnImg[p]) : nullptr;
}

engine::Co PhoneMode::HightLight_AnimalModeButtonAnimation() {
    co_await engine::waitForSeconds(kHighlightWait);
    // On a three by three pad numbered row by row the waves are its diagonals, from key 0 in one
    // corner to key 8 in the opposite one. Wave 1, for example, lights keys 3 and 1 at 5.2 s.
    for (std::size_t w = 0; w < kWaves.size(); ++w) {
        for (int position : kWaves[w]) {
            if (position < 0) break;
            if (!canInput()) break;  // the rest of this wave is skipped; the next still comes
            engine::Object* key = keyForHighlight(position);
            // Keys that deal has hidden are passed over.
            if (key && key->activeInHierarchy()) ButtonHighLightAnimation(key);
        }
        if (w + 1 < kWaves.size()) co_await engine::waitForSeconds(kWaveStep);
    }
}

void PhoneMode::ButtonHighLightAnimation(engine::Object* thisTransform) {
    if (!thisTransform) return;
    // The key is held by Ref and looked up again in each callback, since it may be destroyed
    // between tweens. The three tweens take 0.45 s, longer than the 0.2 s wave step, so
    // neighbouring waves overlap.
    engine::Ref<engine::Object> key(thisTransform);
    engine::doScale(*thisTransform, engine::Vec3{1.05f, 1.1f, 1}, 0.15).onComplete([key] {
        if (engine::Object* k = key.get())
            engine::doScale(*k, engine::Vec3{1.1f, 1.05f, 1}, 0.15).onComplete([key] {
                if (engine::Object* k2 = key.get())
                    engine::doScale(*k2, engine::Vec3{1, 1, 1}, 0.15);
            });
    });
}

void PhoneMode::Keypad_Btn_Particle(engine::Object* Particle_Parent) {
    if (!Particle_Parent) return;
    engine::Ref<engine::Object> flash = ParticleSpawner::Spawn(
        "Keypad_flash", engine::worldPosition(Particle_Parent), Particle_Parent);
    if (engine::Object* f = flash.get()) {
        // The flash is spawned at a world position and then centred exactly in the key's own
        // space.
        f->transform().anchoredPosition = {0, 0};
        f->transform().localPosition.z = -1;
        f->setActive(true);
    }
}

void PhoneMode::ButtonClickAnimation(engine::Object* thisTransform, bool isTextValue) {
    if (!thisTransform) return;
    Keypad_Btn_Particle(thisTransform);
    // try_emplace stores the resting height on the first press and keeps it after that. A key
    // resting at 100 goes down to 90; if it is tapped again while at 94, it still returns to 100.
    // Reading the height anew on each press would let it sink further with quick taps.
    auto [rest, fresh] =
        restY_.try_emplace(thisTransform, thisTransform->transform().anchoredPosition.y);
    (void)fresh;
    startCoroutine(pressLook(engine::Ref<engine::Object>(thisTransform), isTextValue));
}

engine::Co PhoneMode::pressLook(engine::Ref<engine::Object> key, bool isTextValue) {
    // Relies on ButtonClickAnimation having stored the height: for an unknown key the map would
    // insert 0 and the key would move there.
    const float restY = restY_[key.get()];
    const float downY = restY - static_cast<float>(kPressDown);
    // Tints the key's own image and that of its first child. The captures by reference stay valid
    // across the waits because these locals live in the coroutine's frame.
    auto colour = [&](engine::Color c) {
        engine::Object* k = key.get();
        if (!k || !isTextValue) return;
        if (auto* g = k->getComponent<engine::Image>()) engine::doColor(*g, c, 0.1);
        if (k->childCount() > 0)
            if (auto* g = k->child(0)->getComponent<engine::Image>()) engine::doColor(*g, c, 0.1);
    };
    // The whole press takes 0.4 s: 0.1 down, 0.2 held, 0.1 up. The key is looked up again after
    // each wait because it may be gone by then.
    colour({0.8f, 0.8f, 0.8f, 1});
    if (engine::Object* k = key.get()) engine::doAnchorPosY(*k, downY, 0.1);
    co_await engine::waitForSeconds(0.1);
    // It stays down a moment, then comes back up with its colours.
    if (engine::Object* k = key.get()) engine::doAnchorPosY(*k, downY, 0.2);
    co_await engine::waitForSeconds(0.2);
    colour({1, 1, 1, 1});
    if (engine::Object* k = key.get()) engine::doAnchorPosY(*k, restY, 0.1);
}

// ---- the outgoing call ----

void PhoneMode::OnCallingAnimalButton(engine::Object* thisTransform) {
    if (!canInput()) return;
    closeInput(3);
    startCoroutine(playSound(CallPickUp, 0));
    // No incoming call may break into an outgoing one; SetAnimalMode schedules the next after the
    // hang-up.
    cancelInvoke(kReceivingCall);
    stopCoroutine(kHighlight);
    // The timer is set to zero here because ConnectCall starts the ticking without resetting the
    // count.
    ResetTimer();
    showGlow(true, false);
    fireButtonPress(thisTransform);
    invoke(kCallingAnimationButtonClick, 1);
}

void PhoneMode::CallingAnimationButtonClick() {
    // The connected panel is already up while the call rings; the grey picture marks the animal as
    // not yet there.
    showAnimalPanels(false, true, false);
    // A key picture without a record keeps the picture it had.
    if (const List_AnimalDetail* record = recordOf(ClickedAnimalBtnName))
        showPicture(record->disable_AnimalImage);
    startCoroutine(kCallingAnimalScreen, CallingAnimalScreen());
}

engine::Co PhoneMode::CallingAnimalScreen() {
    co_await engine::waitForSeconds(0.2);
    Clip tune;
    if (!lstOutGoingCall_Tune.empty())
        tune = lstOutGoingCall_Tune[static_cast<std::size_t>(
            engine().random().range(0, static_cast<int>(lstOutGoingCall_Tune.size())))];
    // No tune: each ring is a silent wait, and the call still connects.
    for (int ring = 0; ring < 2; ++ring) {
        startCoroutine(playSound(tune, 0));
        // With a 2 s tune the rings start at 0.2 and 2.9 s, the loop ends at 5.6 s and the call
        // connects at about 6.1 s.
        co_await engine::waitForSeconds(lengthOf(tune) + kRingGap);
    }
    co_await engine::waitForSeconds(0.5);
    // Hands over by name almost at once, so ConnectCall runs on its own and not inside this
    // coroutine.
    invoke(kConnectCall, 0.0001);
}

void PhoneMode::ConnectCall() {
    showGlow(true, true);
    // Keeps a single series of ticks; two would count the seconds double. The first tick comes
    // without delay, so the display goes to "00:01" as the call connects.
    cancelInvoke(kCallTimer);
    invokeRepeating(kCallTimer, 0, 1);
    showAnimalPanels(false, true, false);
    if (const List_AnimalDetail* record = recordOf(ClickedAnimalBtnName))
        showPicture(record->enable_AnimalImage);
    if (engine::Image* image = callingImage.get())
        engine::doPunchScale(*image->object(), {0.15f, 0.15f, 0.15f}, 0.3, 3, 0.9f);
    // Set before the coroutine starts, which takes its own copy and so keeps the clip through both
    // plays.
    Called_Animal_Sound = voiceOf(ClickedAnimalBtnName);
    startCoroutine(kPlayVoice, playSoundFor_AnimalVoice());
}

engine::Co PhoneMode::playSoundFor_AnimalVoice() {
    // No voice: the call stays connected until the child hangs up.
    const Clip voice = Called_Animal_Sound;
    if (!voice) co_return;
    startCoroutine(playSound(voice, 0));
    // With a 2 s voice the animal speaks at 0 and 2.1 s, and the call ends by itself at 5.1 s.
    co_await engine::waitForSeconds(voice->length() + 0.1);
    // The running call timer doubles as the sign that the call is still connected.
    if (!isInvoking(kCallTimer)) co_return;  // hung up meanwhile
    startCoroutine(playSound(voice, 0));
    co_await engine::waitForSeconds(voice->length() + 1.0);
    cancelInvoke(kCallTimer);
    // Has to stay the last step: the hang-up stops kPlayVoice, which is this very coroutine.
    OnDisconnectCallAnimalButtonClick(true);
}

void PhoneMode::Call_Timer_ReceivedScreen() {
    callTimer += 1;
    setText(received_Timer, timerText(callTimer));
}

void PhoneMode::ResetTimer() {
    // This also ends the ticking, so a caller that wants a running timer must start it after the
    // reset, as AcceptIncomingCall does.
    cancelInvoke(kCallTimer);
    callTimer = 0;
    setText(received_Timer, "00:00");
    setText(callingScreen_Timer, "00:00");
}

void PhoneMode::OnDisconnectCallAnimalButton(engine::Object* thisTransform) {
    if (!canInput()) return;
    closeInput(1);
    // Comes before the hang-up sound because it stops thisAudioSource, the source on which that
    // sound plays.
    ActionOn_Disconnecting_Animal_Call();
    startCoroutine(playSound(CallEnd, 0));
    fireButtonPress(thisTransform);
    invoke(kDisconnectInvoke, 0.5);
}

void PhoneMode::OnDisconnectCallAnimalButtonClick(bool isCallAnimationMode) {
    ActionOn_Disconnecting_Animal_Call();
    showGlow(false, false);
    ResetTimer();
    showAnimalPanels(true, false, false);
    // With false the old animals would stay on the keys and no incoming call or highlight would be
    // waiting, since the first step above has cancelled both.
    if (isCallAnimationMode) SetAnimalMode();
}

void PhoneMode::ActionOn_Disconnecting_Animal_Call() {
    // Silences both sources and ends ringing, vibration, voices and the highlight. The call timer
    // is left alone and needs ResetTimer. The next incoming call is cancelled as well, so the
    // animal keypad has to be set up again to get one.
    if (engine::AudioSource* s = thisAudioSource.get()) s->stop();
    if (engine::AudioSource* s = thisAnimationAudioSource.get()) s->stop();
    stopCoroutine(kVibrate);
    cancelInvoke(kAnimalSoundInInvoke);
    cancelInvoke(kIncomingCallInvoke);
    cancelInvoke(kReceivingCall);
    stopCoroutine(kCallingAnimalScreen);
    stopCoroutine(kHighlight);
    stopCoroutine(kPlayVoice);
}

// ---- incoming calls ----

void PhoneMode::Receiving_Call() {
    showAnimalPanels(false, false, true);
    cancelInvoke(kIncomingCallInvoke);
    // Cleared first, so an empty ringtone list does not leave the last call's ringtone in place.
    // With a 3 s ringtone the rings come at 0.5, 4.2 and 7.9 s, and go on until the child answers,
    // refuses or switches tabs.
    Call_In_ComingSound.reset();
    if (!lstInComingCall_Ringtone.empty())
        Call_In_ComingSound = lstInComingCall_Ringtone[static_cast<std::size_t>(
            engine().random().range(0, static_cast<int>(lstInComingCall_Ringtone.size())))];
    // No ringtone: the phone still rings (and vibrates) in silence every 0.7 s.
    invokeRepeating(kIncomingCallInvoke, 0.5, lengthOf(Call_In_ComingSound) + kRingGap);
    stopCoroutine(kCallingAnimalScreen);
    showGlow(true, false);
    const int shown = shownKeys();
    // With no animals the phone rings but the caller's name and picture stay as they were.
    if (shown == 0) return;
    // The caller is one of the animals now on the keypad, and it replaces the animal the child had
    // chosen.
    const int position = engine().random().range(0, shown);
    engine::Image* key = static_cast<std::size_t>(position) < lstAnimalBtnImg.size()
                             ? lstAnimalBtnImg[static_cast<std::size_t>(position)].get()
                             : nullptr;
    if (!key) return;
    ClickedAnimalBtnName = pictureName(key);
    const List_AnimalDetail* record = recordOf(ClickedAnimalBtnName);
    // Without a record the key's own picture is shown in place of the grey one.
    showPicture(record ? record->disable_AnimalImage : key->spritePath);
}

void PhoneMode::IncomingCallInvoke() {
    startCoroutine(playSound(Call_In_ComingSound, 0));
    if (isVibration) Vibrate_OnCall();
}

void PhoneMode::Vibrate_OnCall() {
    // One vibration pattern at a time. Its pulses fall 0.25 and 1 s after a ring; when there is no
    // ringtone the rings are 0.7 s apart, so each restart drops the second pulse.
    stopCoroutine(kVibrate);
    startCoroutine(kVibrate, _Vibrate());
}

engine::Co PhoneMode::_Vibrate() {
    co_await engine::waitForSeconds(0.25);
    VibationController::Instance()->Vibrate(vibrateTime);
    co_await engine::waitForSeconds(0.75);
    VibationController::Instance()->Vibrate(vibrateTime);
    co_await engine::endOfFrame();
}

void PhoneMode::OnConnectCall_IncomingScreen(engine::Object* thisTransform) {
    if (!canInput()) return;
    closeInput(0.7);
    // The pick-up sound waits 0.2 s, while further rings are cancelled at once.
    startCoroutine(playSound(CallPickUp, 0.2f));
    cancelInvoke(kIncomingCallInvoke);
    stopCoroutine(kHighlight);
    stopCoroutine(kCallingAnimalScreen);
    fireButtonPress(thisTransform);
    invoke(kAcceptIncomingCall, 0.5);
}

void PhoneMode::AcceptIncomingCall() {
    showAnimalPanels(false, true, false);
    // Goes before the ticking starts, because the reset would cancel it.
    ResetTimer();
    cancelInvoke(kCallTimer);
    invokeRepeating(kCallTimer, 0, 1);
    showGlow(true, true);
    if (const List_AnimalDetail* record = recordOf(ClickedAnimalBtnName))
        showPicture(record->enable_AnimalImage);
    if (engine::Image* image = callingImage.get())
        engine::doPunchScale(*image->object(), {0.15f, 0.15f, 0.15f}, 0.3, 3, 0.9f);
    // With a 2 s voice the animal speaks at 0.5, 4.0 and 7.5 s and so on. Unlike an outgoing call,
    // this one has no end of its own and lasts until the child hangs up. Without a voice it is
    // connected in silence.
    if (Clip voice = voiceOf(ClickedAnimalBtnName))
        invokeRepeating(kAnimalSoundInInvoke, 0.5, voice->length() + 1.5);
}

void PhoneMode::AnimalSoundInInvoke() {
    if (Clip voice = voiceOf(ClickedAnimalBtnName)) startCoroutine(playSound(voice, 0));
}

void PhoneMode::OnDisconnectCall_IncomingScreen(engine::Object* thisTransform) {
    if (!canInput()) return;
    closeInput(0.7);
    // Stops further rings at once. The rest of the clean-up comes 0.4 s later with the delayed
    // hang-up, which also deals a new keypad.
    cancelInvoke(kIncomingCallInvoke);
    startCoroutine(playSound(CallEnd, 0));
    showGlow(false, false);
    fireButtonPress(thisTransform);
    invoke(kDisconnectInvoke, 0.4);
}

// ---- sounds ----

engine::Co PhoneMode::playSound(Clip clip, float delay) {
    // The sound switch is read before the delay, so turning it off during the wait does not hold
    // back this sound.
    if (!AudioManager::Instance()->SoundStatus) co_return;
    if (delay > 0) co_await engine::waitForSeconds(delay);
    engine::AudioSource* source = thisAudioSource.get();
    // Played as a one-shot, so it mixes with sounds already running and leaves the rhyme's clip on
    // the source untouched. A null clip is accepted and plays nothing, which the silent rings rely
    // on.
    if (source && clip) source->playOneShot(clip);
}

engine::Co PhoneMode::playAnimalSound(Clip clip, float delay) {
    if (!AudioManager::Instance()->SoundStatus) co_return;
    if (delay > 0) co_await engine::waitForSeconds(delay);
    engine::AudioSource* source = thisAnimationAudioSource.get();
    if (!source || !clip) co_return;
    // Sets the source's clip instead of adding a one-shot, so a new note or voice replaces the one
    // before it.
    source->setClip(clip);
    source->play();
}

// ---- the number pad ----

void PhoneMode::OnNumberBtnClick(engine::Object* clickedBtn) {
    if (!canInput() || !clickedBtn) return;
    // Kept short so that digits can be typed quickly.
    closeInput(0.2);
    // The digit is read from the label on the key's first child. A label that is missing or not a
    // number leaves 0, which is still shown on the display. Key 1 plays the first entry of
    // Piano_Sound.
    int n = 0;
    if (clickedBtn->childCount() > 0)
        if (auto* label = clickedBtn->child(0)->getComponent<engine::Text>())
            if (auto parsed = engine::parse::toInt(label->text)) n = *parsed;
    ButtonClickAnimation(clickedBtn, true);
    generate_NumberInScreen(n);
    // A digit with no note of its own (none, or past the list) plays nothing.
    if (n >= 1 && static_cast<std::size_t>(n) <= Piano_Sound.size())
        startCoroutine(playAnimalSound(Piano_Sound[static_cast<std::size_t>(n - 1)], 0));
    // Each digit puts off the idle waves, so they start only when the child has stopped typing.
    Stop_IdleAnimation_NumberBtn();
    startIdleHighlight(kPadIdleFirst);
}

void PhoneMode::generate_NumberInScreen(int currentNumber) {
    engine::Object* parent = Txt_NumParent.get();
    if (!parent) return;
    auto made = engine().templates().instantiate(kNumberTemplate, parent);
    if (!made) {
        engine::Log::error("PhoneMode: " + made.error().message);
        return;
    }
    engine::Object* digit = *made;
    digit->setName("number_Phone");
    // Digits stand in the order typed, so the first live child is the oldest.
    digit->setAsLastSibling();
    digit->transform().localPosition = {0, 0, 0};
    if (auto* text = digit->getComponentInChildren<engine::Text>(true))
        text->text = std::to_string(currentNumber);
    digit->setActive(true);
    if (auto* animator = digit->getComponent<engine::Animator>()) animator->setEnabled(true);
    std::vector<engine::Object*> digits = liveChildren(parent);
    // The display holds four digits: after 1, 2, 3, 4 a 5 leaves 2, 3, 4, 5. Each call adds one
    // digit, so removing one is enough.
    if (digits.size() > 4) engine::Object::destroy(digits.front());
}

void PhoneMode::trimDisplay() {
    std::vector<engine::Object*> digits = liveChildren(Txt_NumParent.get());
    // Two digits or fewer are left as they are, animators included.
    if (digits.size() <= 2) return;
    // Keeps the last two digits, so 5, 6, 7, 8 becomes 7, 8, and then switches off the animators
    // of those two.
    for (std::size_t i = 0; i + 2 < digits.size(); ++i) engine::Object::destroy(digits[i]);
    for (std::size_t i = digits.size() - 2; i < digits.size(); ++i)
        if (auto* animator = digits[i]->getComponent<engine::Animator>())
            animator->setEnabled(false);
}

void PhoneMode::startIdleHighlight(double firstDelay) {
    // One schedule of idle waves at a time.
    cancelInvoke(kIdleHighlight);
    // With a first delay of 8 s this fires at 8, 23 and 38 s. Each time the highlight adds its own
    // 5 s wait, so the keys move from 13, 28 and 43 s.
    invokeRepeating(kIdleHighlight, firstDelay, kIdlePeriod);
}

void PhoneMode::callIdle_AnimationOnRhymesBtn() {
    startHighlight();
}

void PhoneMode::Stop_IdleAnimation_NumberBtn() {
    // Both are needed: cancelling the schedule alone would leave a highlight that is already
    // waiting or running.
    cancelInvoke(kIdleHighlight);
    stopCoroutine(kHighlight);
}

void PhoneMode::OnCallingNumberButton(engine::Object* clickedBtn) {
    if (!canInput()) return;
    closeInput(2);
    startCoroutine(playSound(CallPickUp, 0));
    fireButtonPress(clickedBtn);
    invoke(kCallingNumberButtonClicked, 1);
}

void PhoneMode::CallingNumberButtonClicked() {
    trimDisplay();
    RhymesAssetBundleManager* rhymes = RhymesAssetBundleManager::instance();
    const PhotoDownloadAssetBundleDetails* row =
        rhymes ? rhymes->getCurrentRhymesDetailsForMode() : nullptr;
    engine::Log::error("ID : " + (row ? std::to_string(row->Bundle_Id) : std::string()));
    if (!row) return;
    const int id = row->Bundle_Id;
    // Either the picture or the song may be missing; the call goes ahead with just one of them.
    std::shared_ptr<engine::Sprite> picture = rhymes->getSpriteFromDownloadAsset(id);
    Clip song = rhymes->getAudioFromDownloadAsset(id);
    // A rhyme whose pack is not loaded (missing, or deleted since the pool was filled) rings
    // no call: the pad stays up.
    if (!rhymes->dictDownloadedBundles.count(row->BundleAssetName) || (!picture && !song)) return;
    if (engine::Image* image = currentRhymesSprite.get()) {
        image->sprite = picture;
        image->spritePath.clear();
    }
    // The clip is only loaded here; StartRhymesInMode plays it half a second later.
    if (engine::AudioSource* source = thisAudioSource.get()) source->setClip(song);
    setText(txtDisplayRhymesName, row->CategoryName);
    // The button of the adult hold is hidden next, so a running hold has to end first.
    if (UserPressObject.get() || isInvoking(kMoreRhymesBtnClick)) LoadingCancel();
    setShown(RhymesMoreDownload, false);
    setShown(NumberModeNumberUpper, false);
    setShown(NumberModeNumberLower, false);
    setShown(RhymeModeNumberUpper, true);
    setShown(RhymeModeNumberLower, true);
    // From here the highlight runs over the rhyme's animal keys instead of the digits.
    isRhymesScreen = true;
    SetNumberAnimalMode();
    CallingRhymes_Particle();
    invoke(kStartRhymesInMode, 0.5);
    // With a 60 s song the rhyme starts at 0.5 s and ends at 60.5 s. autoCutCall comes at 60.3 s
    // with the hang-up sound, and the number pad returns at 60.8 s, when the song has finished.
    cancelInvoke(kAutoCutCall);
    // A rhyme without its clip stays on screen, silent, until the child hangs up.
    if (song) invoke(kAutoCutCall, song->length() + 0.3);
}

void PhoneMode::CallingRhymes_Particle() {
    engine::Object* upper = RhymeModeNumberUpper.get();
    if (!upper) return;
    auto place = [&](const char* name, engine::Vec2 at) {
        const engine::Vec3 centre = engine::worldPosition(upper);
        engine::Ref<engine::Object> effect =
            ParticleSpawner::Spawn(name, {centre.x + at.x, centre.y + at.y, centre.z}, upper);
        if (engine::Object* e = effect.get()) {
            // The anchored position decides where the effect sits in the panel; the world position
            // above is just where it is spawned.
            e->transform().anchoredPosition = at;
            e->transform().localPosition.z = -1;
            e->transform().localScale = {1, 1, 1};
            e->setActive(true);
        }
        return effect;
    };
    // The draw gives 0 or 1, so either edge effect is equally likely.
    const bool star = engine().random().range(0, 2) == 1;
    Particle_RhymesScreenEdge = place(star ? "screen_edge_Star" : "screen_edge_Shine", {0, 0});
    Particle_Bubbles = place("bubbles", {0, -180});
}

void PhoneMode::StartRhymesInMode() {
    // The background music stops first so that it does not play under the rhyme.
    if (auto* music = BackgroundMusicController::cached()) music->StopBackgroundMusicForPhoneMode();
    // The rhyme follows the music switch, not the sound switch.
    if (AudioManager::Instance()->MusicStatus)
        if (engine::AudioSource* source = thisAudioSource.get()) source->play();
    startIdleHighlight(kRhymeIdleFirst);
}

void PhoneMode::OnNumberAnimalBtnClick(engine::Object* clickedBtn) {
    if (!canInput() || !clickedBtn) return;
    engine::Image* picture = pictureOnKey(clickedBtn);
    const std::string name = pictureName(picture);
    ButtonClickAnimation(clickedBtn, true);
    Stop_IdleAnimation_NumberBtn();
    startIdleHighlight(kRhymeIdleFirst);
    BackgroundMusicController* music = BackgroundMusicController::cached();
    // Here each animal uses its "_Voice_Phone" clip, while voiceOf takes "_Voice" for all but the
    // monkey.
    Clip voice = music ? music->GetAssetBundleSoundForVoice(name + "_Voice_Phone") : nullptr;
    if (!voice) return;  // no phone voice: nothing plays and input stays open
    // Goes to the second source, so the rhyme plays on underneath.
    startCoroutine(playAnimalSound(voice, 0));
    closeInput(voice->length());
}

void PhoneMode::destroyRhymeEffects() {
    if (engine::Object* e = Particle_RhymesScreenEdge.get()) engine::Object::destroy(e);
    if (engine::Object* e = Particle_Bubbles.get()) engine::Object::destroy(e);
    // The references are emptied so that a later call, such as a tab switch after a hang-up, finds
    // nothing to destroy.
    Particle_RhymesScreenEdge.reset();
    Particle_Bubbles.reset();
}

void PhoneMode::endRhymeCall() {
    // There is no canInput test here, because the song's end reaches this without a tap.
    closeInput(2);
    startCoroutine(playSound(CallEnd, 0));
    invoke(kSetDefaultForNumberMode, 0.5);
    Stop_IdleAnimation_NumberBtn();
    destroyRhymeEffects();
}

void PhoneMode::autoCutCall() {
    cancelInvoke(kAutoCutCall);
    endRhymeCall();
}

void PhoneMode::OnDisconnectNumberButton(engine::Object* clickedBtn) {
    if (!canInput()) return;
    closeInput(2);
    startCoroutine(playSound(CallEnd, 0));
    fireButtonPress(clickedBtn);
    invoke(kSetDefaultForNumberMode, 0.5);
    Stop_IdleAnimation_NumberBtn();
    destroyRhymeEffects();
    // Otherwise the song's timed end would hang up a second time after the child already had.
    cancelInvoke(kAutoCutCall);
}

void PhoneMode::SetDefaultForNumberMode() {
    setShown(RhymesMoreDownload, true);
    setShown(NumberModeNumberUpper, true);
    setShown(NumberModeNumberLower, true);
    setShown(RhymeModeNumberUpper, false);
    setShown(RhymeModeNumberLower, false);
    isRhymesScreen = false;
    // The rhyme is stopped before the background music resumes, so the two do not overlap.
    if (engine::AudioSource* source = thisAudioSource.get()) source->stop();
    if (auto* music = BackgroundMusicController::cached()) music->PlayBackgroundMusicForPhoneMode();
}

// ---- the adult hold ----

void PhoneMode::OnMoreRhymesBtnClick(engine::Object* clickedBtn) {
    if (!canInput() || !clickedBtn) return;
    // A release shortly before leaves a delayed LoadingCancel pending, which would wipe out this
    // new hold. It is cancelled and the ring starts from the beginning.
    if (isInvoking(kLoadingCancel)) {
        cancelInvoke(kLoadingCancel);
        holdView_.resetRing();
    }
    closeInput(0.5);
    CommonAnimationController::Instance()->Object_Scale_Animation(clickedBtn, 0);
    // Set before the view is shown, which needs it. While it is set a hold counts as running, and
    // the tab and rhyme steps test it to end the hold.
    UserPressObject = clickedBtn;
    SetObjectWhenLoadingScreen();
    cancelInvoke(kMoreRhymesBtnClick);
    // The adult screen opens only if this delay runs out; a release before then cancels it.
    invoke(kMoreRhymesBtnClick, kHoldSeconds);
}

void PhoneMode::SetObjectWhenLoadingScreen() {
    holdView_.show(UserPressObject.get());
}

void PhoneMode::OnMoreRhymesBtnUp() {
    // The view stays up a moment after the release, though its count stops at once and the hold
    // can no longer complete.
    invoke(kLoadingCancel, kClearAfterRelease);
    holdView_.stopCount();
    cancelInvoke(kMoreRhymesBtnClick);
}

void PhoneMode::MoreRhymesBtnClick() {
    if (auto* prefs = engine().service<engine::Preferences>()) {
        // If storing fails, the badge is still hidden below for now, but start will show it again
        // next time.
        engine::Status stored = prefs->setInt(kBadgeKey, 1);
        if (!stored) engine::Log::error("PhoneMode: the badge stays: " + stored.error().message);
    }
    setShown(btn_RhymesSettings_Toggle, false);
    closeInput(0.5);
    CommonAnimationController::Instance()->Object_Scale_Animation(UserPressObject.get(), 0);
    // The completed hold is the adult's proof: it covers the screen it opens, gate or not.
    if (engine::Object* opened = StackManager::Instance()->SpawnUIScreen(kAdultScreen))
        AdultAccess::grant(opened);
    // Comes last because it resets UserPressObject, which the button animation above still uses.
    LoadingCancel();
}

void PhoneMode::LoadingCancel() {
    closeInput(0.2);
    // The view is cleared while UserPressObject is still set; the reset at the end marks that no
    // hold is running.
    holdView_.clear(UserPressObject.get());
    cancelInvoke(kMoreRhymesBtnClick);
    UserPressObject.reset();
}

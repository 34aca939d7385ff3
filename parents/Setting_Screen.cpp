/*
 * Turns taps on the options page into stored settings, click sounds and opened panels, and brings
 * the controls back in line with what is stored. Waking finds the controls by object name and
 * joins their handlers; starting, or a change of the current child while the page is enabled,
 * reloads the values. Loading moves the same toggles a finger does, so isEnableToClick is held
 * false meanwhile and the toggle handlers do nothing. Many buttons only block input and schedule a
 * named step, which opens the next panel after a delay. Listeners on the profile and audio events
 * last from enabling to disabling, those on the controls until destruction.
 */
#include "parents/Setting_Screen.h"

#include <functional>

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"
#include "parents/AddEditUserPopUp.h"
#include "parents/PanelSteps.h"
#include "shell/GameUIController.h"

namespace {

// Names of the delayed steps. Each is bound to its action in awake and later passed to invoke, so
// both places must use the same constant or the step would not be found.
constexpr const char* kOpenAddEditUser = "openAddEditUser";
constexpr const char* kOpenDisableMusicNotes = "openDisableMusicNotes";
constexpr const char* kDownloadPictures = "downloadPictures";
constexpr const char* kOpenCustomize = "openCustomizeCategory";
constexpr const char* kOpenReport = "openReportTranslation";
constexpr const char* kOpenVisibleMode = "openVisibleMode";
constexpr const char* kShare = "share";

// Blocks input for the given time, so that a second tap cannot start another action while a
// delayed step is still waiting.
void gate(double seconds) {
    InputController::Instance()->DisableInputForDelay(seconds);
}

MultiUserController* child() {
    return MultiUserController::Instance();
}

// Shows one of the choice's two looks and hides the other. A null choice is accepted, because
// callers pass a remembered choice that may be empty or a lookup that may have failed.
void select(engine::Object* choice, bool on) {
    if (!choice) return;
    if (engine::Object* selected = choice->find("Selected")) selected->setActive(on);
    if (engine::Object* deselected = choice->find("Deselected")) deselected->setActive(!on);
}

// Gives the part of an object name that is stored as its value: "Option_3" gives "3". Only the
// first underscore splits, so "a_b_c" gives "b_c", and a name without one gives an empty string.
std::string afterFirstUnderscore(const std::string& name) {
    const std::size_t at = name.find('_');
    return at == std::string::npos ? std::string() : name.substr(at + 1);
}

}  // namespace

void Setting_Screen::awake() {
    // A live instance keeps its place; a second page waking meanwhile does not take over.
    if (!instance->get()) instance = engine::Ref<Setting_Screen>(this);
    engine::Object* root = object();
    // A toggle that is not in the template, or lacks its component, becomes an empty reference.
    // Later code tests for that, so a missing control is skipped rather than being an error.
    auto toggle = [root](const char* name) {
        engine::Object* o = panelsteps::findNamed(root, name);
        return engine::Ref<engine::Toggle>(o ? o->getComponent<engine::Toggle>() : nullptr);
    };
    toggle_Music = toggle("toggle_Music");
    toggle_Sound = toggle("toggle_Sound");
    toggle_MoreApps = toggle("toggle_MoreApps");
    toggle_ShowCategory = toggle("toggle_ShowCategory");
    toggle_IsShowNextButton = toggle("toggle_IsShowNextButton");
    toggle_CharacterIntro = toggle("toggle_CharacterIntro");
    toggle_FireworkVibration = toggle("toggle_FireworkVibration");
    toggle_InstrumentLock = toggle("toggle_InstrumentLock");
    addChild = engine::Ref<engine::Object>(panelsteps::findNamed(root, "btn_AddChild"));
    levelOption = engine::Ref<engine::Object>(panelsteps::findNamed(root, "levelOption"));
    SpeedOption = engine::Ref<engine::Object>(panelsteps::findNamed(root, "SpeedOption"));

    // Pairs each toggle with its handler. The table holds pointers to the member references, so it
    // must be built after the lookups above have filled them.
    const std::pair<engine::Ref<engine::Toggle>*, void (Setting_Screen::*)(bool)> handlers[] = {
        {&toggle_Music, &Setting_Screen::onMusicClick},
        {&toggle_Sound, &Setting_Screen::onSoundClick},
        {&toggle_MoreApps, &Setting_Screen::onMoreAppsClick},
        {&toggle_ShowCategory, &Setting_Screen::OnCategoryPopupToggle},
        {&toggle_IsShowNextButton, &Setting_Screen::IsShowNextbuttonClick},
        {&toggle_CharacterIntro, &Setting_Screen::onCharacterIntroClick},
        {&toggle_FireworkVibration, &Setting_Screen::onFireworkVibrationClick},
        {&toggle_InstrumentLock, &Setting_Screen::onInstrumentLockClick}};
    // The page is passed as the owner of each listener, which is what lets onDestroy remove them
    // all with leaveAll(this).
    for (const auto& [ref, handler] : handlers)
        if (engine::Toggle* t = ref->get())
            t->onValueChanged.join([this, handler](bool on) { (this->*handler)(on); }, this);
    for (engine::Object* row : {levelOption.get(), SpeedOption.get()}) {
        if (!row) continue;
        // Decided here and captured by value, so one loop serves both rows and a tap needs no
        // search for the row it came from.
        const bool level = row == levelOption.get();
        for (engine::Object* choice : row->children())
            if (auto* button = choice->getComponent<engine::Button>())
                button->onClick.join(
                    [this, choice, level] {
                        level ? onLevelOptionsClick(choice) : onBalloonSpeedOptionsClick(choice);
                    },
                    this);
    }
    bindButton("btn_AddChild", [this](engine::Object*) { onAddChildClick(); });
    bindButton("btn_RateUs", [this](engine::Object* b) { onReviewClick(b); });
    bindButton("btn_StoryVideo", [this](engine::Object* b) { OnVideoButtonPressed(b); });
    bindButton("btn_DownloadPictures", [this](engine::Object*) { OnDownloadVideoAndImageCall(); });
    bindButton("btn_CustomizeCategories", [this](engine::Object*) { OnCustomizeCategory(); });
    bindButton("btn_ReportTranslation",
               [this](engine::Object*) { onReportTranslationErrorClick(); });
    bindButton("btn_VisibleMode", [this](engine::Object*) { onVisibleModeClick(); });
    bindButton("btn_Language", [this](engine::Object*) { onSelectLanguageClick(); });
    bindButton("btn_PrintWorksheets", [this](engine::Object*) { onPrintWorkSheetClick(); });
    if (engine::Object* shares = panelsteps::findNamed(root, "ShareButtons"))
        for (engine::Object* b : shares->children())
            if (auto* button = b->getComponent<engine::Button>())
                button->onClick.join([this, b] { onShareClick(b); }, this);

    // While DoesAddBtnClickedOnce is still 0, the opened list is also handed this page's add
    // button. With any other stored value, or without preferences, the list opens without it.
    bindMethod(kOpenAddEditUser, [this] {
        engine::Object* list = panelsteps::open("AddEditUser");
        auto* prefs = engine().service<engine::Preferences>();
        if (list && prefs && prefs->getInt("DoesAddBtnClickedOnce", 0) == 0)
            if (auto* popup = list->getComponent<AddEditUserPopUp>())
                popup->AddChildSettingScreen = addChild;
    });
    bindMethod(kOpenDisableMusicNotes, [] { (void)panelsteps::open("DisableMusicNotes"); });
    // The origin is recorded before the panel is replaced, so it is already set when the category
    // selection opens.
    bindMethod(kDownloadPictures, [] {
        GameUIController::_selectCategoryOpenFrom =
            GameUIController::SELECTCATEGORY_OPENFROM::SettingScreen;
        (void)panelsteps::replacePanel(
            [] { return panelsteps::open("SelectCategoryForDownload"); });
    });
    bindMethod(kOpenCustomize, [] { (void)panelsteps::open("Customize Category"); });
    // The connection is tested when the step runs, not at the tap, so a connection lost or
    // regained during the delay still decides which panel opens.
    bindMethod(kOpenReport, [] {
        (void)panelsteps::open(panelsteps::internetAvailable() ? "ReportTranslationerror"
                                                               : "ConnectionError");
    });
    bindMethod(kOpenVisibleMode, [] { (void)panelsteps::open("VisibleMode"); });
    // Delayed steps take no arguments, so the target is read from SocialShare, which onShareClick
    // fills before scheduling this.
    bindMethod(kShare, [this] { panelsteps::share(SocialShare, panelsteps::kShareSettingScreen); });
}

// Joins a handler to the named button and passes it the button's object. If the object or its
// button component is absent, nothing is joined and the page works without it.
void Setting_Screen::bindButton(const char* name, std::function<void(engine::Object*)> handler) {
    engine::Object* o = panelsteps::findNamed(object(), name);
    if (!o) return;
    if (auto* button = o->getComponent<engine::Button>())
        button->onClick.join([o, handler = std::move(handler)] { handler(o); }, this);
}

// Empties the shared instance only if it is this page, so destroying a second page does not clear
// the first one's entry. The listeners capture this and must therefore be removed before the page
// is gone.
void Setting_Screen::onDestroy() {
    if (instance->get() == this) instance = engine::Ref<Setting_Screen>();
    for (auto* button : object()->getComponentsInChildren<engine::Button>(true))
        button->onClick.leaveAll(this);
    for (auto* toggle : object()->getComponentsInChildren<engine::Toggle>(true))
        toggle->onValueChanged.leaveAll(this);
}

// Records that the page has been shown and joins the outside events. These are joined at each
// enabling and left in onDisable; without that pairing, reopening would stack duplicate listeners.
void Setting_Screen::onEnable() {
    if (auto* prefs = engine().service<engine::Preferences>())
        if (!prefs->setInt("IsSettingScreenOpenAnyTime", 1))
            engine::Log::error("Options page: the first showing was not stored");
    MultiUserController::onCurrentChildChange->join([this] { OnSetDefaultSettings(); }, this);
    // The event's own value is ignored and the stored one is read instead, where 0 means sound is
    // on. This also brings the toggle up to date when the sound is changed from elsewhere.
    AudioManager::Instance()->OnSoundStatusChangedEvent.join(
        [this](bool) {
            // Without this guard, moving the toggle would run onSoundClick as if it had been
            // tapped, with a ring, a click and possibly the question about turning sound off.
            isEnableToClick = false;
            if (engine::Toggle* t = toggle_Sound.get())
                t->setIsOn(child()->GetCurrentChildValueInt("isSoundEnabled") == 0);
            isEnableToClick = true;
        },
        this);
    if (started_) return;
}

// The first load waits until here, after awake has filled the control references that it reads.
void Setting_Screen::start() {
    started_ = true;
    OnSetDefaultSettings();
}

// Uses the cached audio manager and accepts that there may be none, for instance while the
// application is closing.
void Setting_Screen::onDisable() {
    MultiUserController::onCurrentChildChange->leaveAll(this);
    if (AudioManager* audio = AudioManager::cached())
        audio->OnSoundStatusChangedEvent.leaveAll(this);
}

// ---- loading ----

void Setting_Screen::OnSetDefaultSettings() {
    // Held false until the last control is set, so the loaded values are not taken for taps and
    // written back. Any early return added below would leave the toggles dead.
    isEnableToClick = false;
    // Most child flags are stored inverted: 0 means on and 1 means off. The instrument lock is the
    // exception, being on for any value but 0.
    MultiUserController* profiles = child();
    auto set = [](engine::Ref<engine::Toggle>& t, bool on) {
        if (engine::Toggle* toggle = t.get()) toggle->setIsOn(on);
    };
    set(toggle_Music, profiles->GetCurrentChildValueInt("isMusicEnabled") == 0);
    set(toggle_Sound, profiles->GetCurrentChildValueInt("isSoundEnabled") == 0);
    set(toggle_MoreApps, profiles->GetCurrentChildValueInt("isMoreApps") == 0);
    // The intro setting belongs to the preferences, not to the child, and reads 1 as on. It is on
    // when never stored, but shows off if the preferences service is absent.
    auto* prefs = engine().service<engine::Preferences>();
    set(toggle_CharacterIntro, prefs && prefs->getInt("IsShowCharIntroOnLaunch", 1) == 1);
    set(toggle_FireworkVibration, profiles->GetCurrentChildValueInt("isFireworkVibration") == 0);
    set(toggle_ShowCategory, profiles->GetCurrentChildValueInt("isShowCategoryPopup") == 0);
    set(toggle_IsShowNextButton, profiles->GetCurrentChildValueInt("isShowNextButton") == 0);
    set(toggle_InstrumentLock,
        profiles->GetCurrentChildValueInt("IsInstrumentLockButtonVisible") != 0);
    // The add button changes in two independent ways: one stored mark swaps the "new" image for
    // the current child's name, the other hides the "add" label.
    if (engine::Object* add = addChild.get()) {
        if (prefs && prefs->getInt("IsFirstTimeUserAdd", 0) == 1) {
            if (engine::Object* mark = add->find("Img-New")) mark->setActive(false);
            if (engine::Object* name = add->find("txt_UserName")) {
                name->setActive(true);
                if (auto* text = name->getComponent<engine::Text>())
                    text->text = "( " + profiles->CurrentActiveChildName + " )";
            }
        }
        if (prefs && prefs->getInt("DoesAddBtnClickedOnce", 0) == 1)
            if (engine::Object* label = add->find("Txt-ADD")) label->setActive(false);
    }
    // Both rows are reloaded here too, since each child has its own repetition number and balloon
    // speed.
    loadChoice(clickLevelOption, levelOption.get(), "RepeatationNumber");
    loadChoice(clickSpeedOption, SpeedOption.get(), "BalloonModeSpeed");
    // Ends any input block still running, including one that a handler on this page began.
    InputController::Instance()->EnableInput();
    isEnableToClick = true;
}

// Moves a row's highlight to the stored value. On the first load nothing is remembered, so
// Option_2 is cleared as the presumed template default. With 3 stored, Option_2 is deselected and
// Option_3 selected and remembered; with 2 stored, Option_2 is cleared and then selected again,
// which is why clearing must come first.
void Setting_Screen::loadChoice(engine::Ref<engine::Object>& remembered, engine::Object* row,
                                const char* key) {
    if (!row) return;
    engine::Object* old = remembered.get() ? remembered.get() : row->find("Option_2");
    select(old, false);
    const int value = child()->GetCurrentChildValueInt(key);
    engine::Object* choice = row->find("Option_" + std::to_string(value));
    // A stored value without its choice shows none selected rather than a wrong one.
    if (!choice) engine::Log::error(std::string("Options page: no choice for the stored ") + key);
    select(choice, true);
    // With no matching choice this remembers nothing, so the next load clears Option_2 again and a
    // tap on any choice is accepted as new.
    remembered = engine::Ref<engine::Object>(choice);
}

// ---- toggles ----

bool Setting_Screen::togglesAct() const {
    // Two separate conditions: the application must be accepting input, and the page must not be
    // setting its own toggles.
    return InputController::canInput() && isEnableToClick;
}

// Stores a flag in the inverted form that loading expects: on is written as "0", off as "1". A
// failed save is only logged, and the toggle keeps its new position until the next load.
void Setting_Screen::storeChildFlag(const char* key, bool on, bool asModeValue) {
    MultiUserController* profiles = child();
    const std::string value = on ? "0" : "1";
    engine::Status stored = asModeValue ? profiles->SetCurrentChildModeValue(key, value, true)
                                        : profiles->SetCurrentChildValue(key, value, true);
    if (!stored) engine::Log::error(std::string("Options page: ") + key + " was not saved");
}

// The music status goes through the audio manager rather than storeChildFlag, so the manager
// learns of the change.
void Setting_Screen::onMusicClick(bool value) {
    if (!togglesAct()) return;
    panelsteps::ring();
    panelsteps::panelClick();
    if (engine::Status s = AudioManager::Instance()->SetMusicStatus(value); !s)
        engine::Log::error("Options page: the music setting was not saved");
}

// Turning sound on takes effect at once, while turning it off only leads to a question. The two
// directions therefore differ in feedback, delay and storing.
void Setting_Screen::onSoundClick(bool value) {
    if (!togglesAct()) return;
    panelsteps::ring();
    if (!value) {
        // Off only after the question; until then the toggle stays on and nothing is stored.
        if (engine::Toggle* t = toggle_Sound.get()) t->setIsOnWithoutNotify(true);
        panelsteps::panelClick();
        // Input stays blocked after the tap so that the toggle cannot be flipped again before the
        // question appears.
        gate(kGateDelay);
        invoke(kOpenDisableMusicNotes, kOpenDelay);
        return;
    }
    panelsteps::panelClick();  // silent: sound is still off as it plays
    if (engine::Status s = AudioManager::Instance()->SetSoundStatus(true); !s)
        engine::Log::error("Options page: the sound setting was not saved");
}

void Setting_Screen::onMoreAppsClick(bool value) {
    if (!togglesAct()) return;
    panelsteps::ring();
    panelsteps::panelClick();
    // Stored before the controller is told, so that whatever it does in response can already read
    // the new value.
    storeChildFlag("isMoreApps", value);
    child()->onMoreAppOptionClicked();
}

// Writes 1 for on, the reverse of the child flags, matching how loading reads it. Without a
// preferences service the tap has its ring and click but nothing is kept.
void Setting_Screen::onCharacterIntroClick(bool value) {
    if (!togglesAct()) return;
    panelsteps::ring();
    panelsteps::panelClick();
    if (auto* prefs = engine().service<engine::Preferences>())
        if (!prefs->setInt("IsShowCharIntroOnLaunch", value ? 1 : 0))
            engine::Log::error("Options page: the intro setting was not stored");
}

void Setting_Screen::onFireworkVibrationClick(bool value) {
    if (!togglesAct()) return;
    panelsteps::ring();
    panelsteps::panelClick();
    storeChildFlag("isFireworkVibration", value);
}

void Setting_Screen::OnCategoryPopupToggle(bool value) {
    if (!togglesAct()) return;
    panelsteps::ring();
    panelsteps::panelClick();
    // The final true selects the mode value setter; the other flags kept by this helper use the
    // plain child value setter.
    storeChildFlag("isShowCategoryPopup", value, true);
}

void Setting_Screen::IsShowNextbuttonClick(bool value) {
    if (!togglesAct()) return;
    panelsteps::ring();
    panelsteps::panelClick();
    storeChildFlag("isShowNextButton", value);
    engine::Log::error("isShowNextButton: " +
                       child()->GetCurrentChildValueString("isShowNextButton"));
}

// Writes "1" for on directly, because storeChildFlag would store the opposite of what loading
// expects for this key.
void Setting_Screen::onInstrumentLockClick(bool value) {
    if (!togglesAct()) return;
    panelsteps::ring();
    panelsteps::panelClick();
    if (!child()->SetCurrentChildValue("IsInstrumentLockButtonVisible", value ? "1" : "0", true))
        engine::Log::error("Options page: the instrument lock setting was not saved");
}

// ---- choices ----

void Setting_Screen::chooseOption(engine::Ref<engine::Object>& remembered, engine::Object* choice,
                                  const char* key) {
    // Tapping the choice already selected does nothing at all: no sound, no save and no input
    // block.
    if (!InputController::canInput() || !choice || remembered.get() == choice) return;
    select(remembered.get(), false);
    select(choice, true);
    remembered = engine::Ref<engine::Object>(choice);
    // The value comes from the object's name: tapping "Option_3" stores "3", and loadChoice later
    // puts "Option_" in front to find it again. Renaming the choices in the template would break
    // that round trip.
    if (!child()->SetCurrentChildValue(key, afterFirstUnderscore(choice->name()), true))
        engine::Log::error(std::string("Options page: ") + key + " was not saved");
    gate(kGateDelay);
    panelsteps::panelClick();
}

void Setting_Screen::onLevelOptionsClick(engine::Object* choice) {
    chooseOption(clickLevelOption, choice, "RepeatationNumber");
}

void Setting_Screen::onBalloonSpeedOptionsClick(engine::Object* choice) {
    chooseOption(clickSpeedOption, choice, "BalloonModeSpeed");
}

// ---- buttons ----

void Setting_Screen::openAfterDelay(const char* step) {
    // The step must be one of the names bound in awake. Waiting leaves time for the click and ring
    // before another panel covers the page.
    invoke(step, kOpenDelay);
}

void Setting_Screen::onAddChildClick() {
    if (!InputController::canInput()) return;
    panelsteps::ring();
    panelsteps::panelClick();
    gate(kGateDelay);
    openAfterDelay(kOpenAddEditUser);
}

// Uses its own input block and opens the star popup at once, not as a delayed step, so the squash
// plays while the popup is opening.
void Setting_Screen::onReviewClick(engine::Object* button) {
    if (!InputController::canInput()) return;
    panelsteps::ring();
    panelsteps::panelClick();
    gate(kRateUsGate);
    squash(button);
    (void)panelsteps::openStarForGame(true);
}

// The page's own squash: down to 0.95, then taller and wider and back.
void Setting_Screen::squash(engine::Object* button) {
    if (!button) return;
    // The tweens outlive this call and the button may be destroyed meanwhile, so each callback
    // holds a reference and tests it before going on.
    engine::Ref<engine::Object> b(button);
    // Stops tweens left from an earlier tap, which would otherwise pull the scale against the new
    // ones.
    engine::doKill(*button);
    engine::doScale(*button, 0.95f, 0.15).onComplete([b] {
        if (!b.get()) return;
        engine::doScaleY(*b, 1.07f, 0.15).onComplete([b] {
            if (b.get()) engine::doScaleY(*b, 1.0f, 0.27);
        });
        // Width and height run side by side after the first 0.15 s. Height takes 0.15 + 0.27 =
        // 0.42 s and width 0.225 + 0.15 = 0.375 s, so the whole squash ends after 0.57 s, both
        // back at 1.
        engine::doScaleX(*b, 1.04f, 0.225).onComplete([b] {
            if (b.get()) engine::doScaleX(*b, 1.0f, 0.15);
        });
    });
}

void Setting_Screen::OnVideoButtonPressed(engine::Object* button) {
    if (!InputController::canInput()) return;
    panelsteps::ring();
    panelsteps::panelClick();
    gate(kGateDelay);
    // Runs straight away, unlike the steps opened through openAfterDelay; the input block covers
    // the change of panel.
    storyVideo();
}

// Chooses between three outcomes. A stored 0 for video support leads to the story screen, and a
// missing value counts as supported. Otherwise the video opens if it is on the device or there is
// a connection; failing both, an error popup opens over this panel instead of replacing it.
void Setting_Screen::storyVideo() {
    auto* prefs = engine().service<engine::Preferences>();
    if (prefs && prefs->getInt("IsDeviceSupportVideo", 1) == 0) {
        (void)panelsteps::replacePanel([] { return panelsteps::openStoryScreen(); });
        return;
    }
    // The copy on the device is tested first, so an already stored video plays offline and the
    // connection is not even asked about.
    if (panelsteps::storyVideoOnDevice() || StackManager::Instance()->isInternetAvailable()) {
        (void)panelsteps::replacePanel([] { return panelsteps::openStoryVideo(); });
        return;
    }
    (void)panelsteps::open("NoInternetConnectionErrorPopup");
}

void Setting_Screen::OnDownloadVideoAndImageCall() {
    if (!InputController::canInput()) return;
    panelsteps::ring();
    panelsteps::panelClick();
    gate(kGateDelay);
    // Set at the tap, before the delay, so the destination is already known when the category
    // panel opens.
    GameUIController::Instance()->nextScreen_fromParentSection =
        GameUIController::NEXTSCREEN_FROMPARENTSECTION::Images;
    openAfterDelay(kDownloadPictures);
}

void Setting_Screen::OnCustomizeCategory() {
    if (!InputController::canInput()) return;
    panelsteps::ring();
    panelsteps::panelClick();
    gate(kGateDelay);
    openAfterDelay(kOpenCustomize);
}

// Gives a click but no ring. Whether the report form or the connection error opens is left to the
// delayed step.
void Setting_Screen::onReportTranslationErrorClick() {
    if (!InputController::canInput()) return;
    panelsteps::panelClick();
    gate(kGateDelay);
    openAfterDelay(kOpenReport);
}

void Setting_Screen::onVisibleModeClick() {
    if (!InputController::canInput()) return;
    panelsteps::ring();
    panelsteps::panelClick();
    gate(kGateDelay);
    openAfterDelay(kOpenVisibleMode);
}

// The button's name serves as the share target, so the names under ShareButtons matter. It is
// stored before the step is scheduled because the step reads it later, and it has its own delay,
// separate from the panels' one.
void Setting_Screen::onShareClick(engine::Object* button) {
    if (!InputController::canInput() || !button) return;
    panelsteps::panelClick();
    gate(kGateDelay);
    CommonAnimationController::Instance()->Object_Scale_Animation(button, 0);
    SocialShare = button->name();
    invoke(kShare, kShareDelay);
}

void Setting_Screen::onSelectLanguageClick() {
    if (!InputController::canInput()) return;
    panelsteps::panelClick();
    gate(kGateDelay);
}

void Setting_Screen::onPrintWorkSheetClick() {
    if (!InputController::canInput()) return;
    panelsteps::panelClick();
    gate(kGateDelay);
}

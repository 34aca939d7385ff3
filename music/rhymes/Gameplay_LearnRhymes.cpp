/*
 * Builds a strip of tiles from the rows of the current rhyme and moves along it one accepted key
 * press at a time. A key raises OnRBtnPlay, OnBtnPressed starts the step coroutine, and the step
 * past the last tile runs endOfRhyme, which starts the build again. Keys and mode share the
 * RhymesCSVController: its active key index decides which press counts, and -1 there means that no
 * key does. Autoplay uses the same path by pressing the active key itself. A change of rhyme has
 * to stop the running build and step first, because both work on the same tiles and strip.
 */
#include "music/rhymes/Gameplay_LearnRhymes.h"

#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"
#include "music/instruments/Gameplay_NewPianoMode.h"
#include "music/instruments/PianoModeButtonHandler.h"
#include "music/rhymes/LearnPianoNotesHandler.h"
#include "music/rhymes/LearnWordNotesHandler.h"
#include "music/rhymes/NoteFileReader.h"
#include "music/rhymes/RhymesCSVController.h"
#include "shell/GamePlayUI.h"

namespace {
// The build, the step and the delayed autoplay press run under these names so that
// stopBuildAndStep can stop each of them; kShowHand names the delayed call that idalHandShow
// cancels and sets anew.
constexpr const char* kBuild = "setRhymesWord";
constexpr const char* kStep = "OnBtnPressedInvoke";
constexpr const char* kAutoPress = "autoPlayNextBtn";
constexpr const char* kShowHand = "showHand";
constexpr double kIdleHand = 8;
constexpr double kNewRhymeWait = 1;
constexpr double kCelebrationWait = 3;
constexpr double kStripReturn = 0.5;
constexpr double kGrowIn = 0.4;
constexpr double kHandAfterBuild = 0.5;
constexpr double kAfterRest = 0.4;
constexpr double kEndGate = 4;
constexpr float kFlyOff = 1000;
constexpr float kParkedX = 600;
constexpr double kRhymeChangeGate = 2;
constexpr double kAutoPlayGate = 2;
constexpr double kPickerGate = 0.5;
constexpr int kPickerOrder = 11;
// A manual step slides the strip in this time, and the input gate opens this much before a note's
// delay is over: a delay of 0.5 shuts it for 0.4 s.
constexpr float kShortestDelay = 0.1f;

RhymesCSVController* state() {
    return RhymesCSVController::Instance();
}

void setCanvasOrder(engine::Object* o, int order) {
    if (!o) return;
    if (auto* canvas = o->getComponent<engine::Canvas>()) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = order;
    }
}
}  // namespace

// --- life ---

void Gameplay_LearnRhymes::awake() {
    // A live mode keeps the slot; a further one does not take it over.
    if (!Instance->get()) Instance = engine::Ref<Gameplay_LearnRhymes>(this);
    bindMethod(kShowHand, [this] { showHand(); });
    bindButtons();
}

void Gameplay_LearnRhymes::bindButtons() {
    const std::pair<engine::Object*, void (Gameplay_LearnRhymes::*)(engine::Object*)> kButtons[] = {
        {PlayBtn.get(), &Gameplay_LearnRhymes::onAutoPlayBtnClick},
        {rhymesBtn.get(), &Gameplay_LearnRhymes::onRhymesBtnClick},
        {previousBtn.get(), &Gameplay_LearnRhymes::onPreviousBtnClick},
        {nextBtn.get(), &Gameplay_LearnRhymes::onNextRhymesBtnClick},
    };
    for (const auto& [o, handler] : kButtons) {
        engine::Button* button = o ? o->getComponent<engine::Button>() : nullptr;
        if (!button) continue;
        // The handler gets its button through a weak reference, so a button destroyed meanwhile
        // arrives as null, which buttonPress accepts. Joining with this as owner lets onDestroy
        // remove the listener again.
        engine::Ref<engine::Object> weak(o);
        button->onClick.join([this, h = handler, weak] { (this->*h)(weak.get()); }, this);
        bound_.push_back(weak);
    }
    // The voice tabs: on keyboard devices their own click (the submit key) reaches the mode;
    // there the pointer-down announcement is ignored.
    if (engine::Object* panel = TopPanel.get())
        for (engine::Object* child : panel->children())
            if (auto* tab = child->getComponent<engine::Button>();
                tab && child->getComponent<PianoModeButtonHandler>()) {
                engine::Ref<engine::Button> weak(tab);
                tabs_.push_back(weak);
                tab->onClick.join(
                    [this, weak] {
                        if (Gameplay_NewPianoMode::isKeyboardDevice(engine()))
                            OnInstrumentBtnClick(weak.get());
                    },
                    this);
            }
}

void Gameplay_LearnRhymes::onEnable() {
    // Both events are class-wide and outlive this component, so they are joined here and left in
    // onDisable; a disabled mode takes no steps. The button listeners last from awake to onDestroy
    // instead.
    LearnPianoNotesHandler::OnRBtnPlay->join([this](int n) { OnBtnPressed(n); }, this);
    PianoModeButtonHandler::OnPianoModeBtnPlay->join(
        [this](engine::Button* b) { instrumentBtnClick(b); }, this);
}

void Gameplay_LearnRhymes::onDisable() {
    // Leaving the mode ends the first-time hint for this child.
    (void)MultiUserController::Instance()->SetCurrentChildModeValue(kOnceOpenKey, "1", true);
    // The shared flag in RhymesCSVController would otherwise stay set after the mode is left, and
    // keys ignore the child's pointer while it is set.
    setAutoPlay(false);
    LearnPianoNotesHandler::OnRBtnPlay->leaveAll(this);
    PianoModeButtonHandler::OnPianoModeBtnPlay->leaveAll(this);
}

void Gameplay_LearnRhymes::onDestroy() {
    for (const auto& ref : bound_)
        if (engine::Object* o = ref.get())
            if (auto* button = o->getComponent<engine::Button>()) button->onClick.leaveAll(this);
    for (const auto& ref : tabs_)
        if (engine::Button* tab = ref.get()) tab->onClick.leaveAll(this);
}

void Gameplay_LearnRhymes::start() {
    if (auto* title = RhymeTitleTxt.get()) title->text.clear();
    if (engine::Object* panel = GoodJobObject.get()) panel->setActive(false);
    // The stored value must be exactly "0" for the hint to show; an empty or other value counts as
    // already opened.
    isHandHelpShowOnKey =
        MultiUserController::Instance()->GetCurrentChildValueString(kOnceOpenKey) == "0";
    getPlayedRhymesIndex = state()->currentPlayedRhymesNumber;
    if (GamePlayUI* gameplay = GamePlayUI::Instance->get()) gameplay->EnableCloseButton();
    // The voice is the template's first tab at every start.
    ManageTopSoundButtons(Btn_CurrentInstrument.get());
    // The mode is passed as a parameter because a coroutine keeps its parameters in its own frame,
    // while the captures of a temporary lambda would be gone after the first wait.
    startCoroutine([](Gameplay_LearnRhymes* self) -> engine::Co {
        co_await engine::waitForSeconds(pointTwodelay);
        self->startBuild(false);
    }(this));
    showNavigation(!isHandHelpShowOnKey);
    updatePlayBtnUI();
}

void Gameplay_LearnRhymes::showNavigation(bool shown) {
    for (engine::Object* o : {nextBtn.get(), previousBtn.get(), TopPanel.get()})
        if (o) o->setActive(shown);
}

// --- parts ---

LearnPianoNotesHandler* Gameplay_LearnRhymes::keyAt(int index) const {
    // The active key index can be passed in unchecked: -1, an index past the list and a destroyed
    // key all give null.
    if (index < 0 || index >= static_cast<int>(lstPianoNotes.size())) return nullptr;
    return lstPianoNotes[static_cast<size_t>(index)].get();
}

LearnWordNotesHandler* Gameplay_LearnRhymes::tileAt(int index) const {
    if (index < 0 || index >= static_cast<int>(lstWords.size())) return nullptr;
    return lstWords[static_cast<size_t>(index)].get();
}

float Gameplay_LearnRhymes::stripX() const {
    engine::Object* strip = WordsContainer.get();
    return strip ? strip->transform().anchoredPosition.x : 0;
}

void Gameplay_LearnRhymes::moveStripBy(float dx, double seconds) {
    engine::Object* strip = WordsContainer.get();
    if (!strip) return;
    // The target counts from the strip's x at the time of the call, so a dx of -stripX() leads to
    // 0: from 600 it moves by -600.
    engine::doAnchorPosX(*strip, strip->transform().anchoredPosition.x + dx, seconds)
        .setEase(engine::Ease::Linear);
}

engine::Object* Gameplay_LearnRhymes::madeOnce(engine::Ref<engine::Object>& ref, const char* path,
                                               const char* name) {
    // The object is made on first use and then reused, though its callers move it from key to key.
    // If it has been destroyed, the reference reads null and a new one is made.
    if (engine::Object* made = ref.get()) return made;
    auto made = engine().templates().instantiate(path, object());
    if (!made) return nullptr;  // the loader logged why
    (*made)->setName(name);
    ref = *made;
    return *made;
}

void Gameplay_LearnRhymes::hideHandAndGlow() {
    if (engine::Object* hand = handHelpObject.get()) hand->setActive(false);
    if (engine::Object* glow = KeyGlow.get()) glow->setActive(false);
}

void Gameplay_LearnRhymes::releaseAllKeys() {
    for (const auto& ref : lstPianoNotes)
        if (LearnPianoNotesHandler* key = ref.get()) key->OnPointerUp();
}

// --- building the strip ---

void Gameplay_LearnRhymes::stopBuildAndStep() {
    stopCoroutine(kBuild);
    stopCoroutine(kStep);
    // A waiting autoplay press looks up the active key when it falls due, so left running during
    // autoplay it could press a key of the next rhyme.
    stopCoroutine(kAutoPress);
    if (engine::Object* strip = WordsContainer.get()) engine::doKill(*strip);
}

void Gameplay_LearnRhymes::startBuild(bool isRestart) {
    startCoroutine(kBuild, setRhymesWord(isRestart));
}

// Has three ways in. A new rhyme hides the strip and waits 1 s; a restart after autoplay switches
// autoplay off and goes on without a wait; a restart after the child's own play leaves the
// celebration up for 3 s. All three then build the tiles in the same way.
engine::Co Gameplay_LearnRhymes::setRhymesWord(bool isRestart) {
    hideHandAndGlow();
    for (const auto& ref : lstWords)
        if (LearnWordNotesHandler* tile = ref.get()) engine::Object::destroy(tile->object());
    // Emptied before any wait, so a press that arrives during the wait finds no tiles and its step
    // ends at once.
    lstWords.clear();
    // Held as a reference across the waits and read again after them, since the strip may be
    // destroyed while the coroutine is suspended.
    engine::Ref<engine::Object> strip = WordsContainer;
    if (!isRestart) {
        if (engine::Object* s = strip.get()) {
            s->setActive(false);
            s->transform().anchoredPosition.x = 0;
        }
        co_await engine::waitForSeconds(kNewRhymeWait);
    } else if (isAutoPlay) {
        setAutoPlay(false);
        updatePlayBtnUI();
        moveStripBy(-stripX(), kStripReturn);
    } else {
        co_await engine::waitForSeconds(kCelebrationWait);
        // Until this is cleared the keys ignore presses, so it has to go down together with the
        // panel.
        isGoodJobShow = false;
        if (engine::Object* panel = GoodJobObject.get()) panel->setActive(false);
        moveStripBy(-stripX(), kStripReturn);
    }

    // A rhyme without rows cannot be learnt: a new rhyme moves on in the direction of travel;
    // with none playable at all the title shows over an empty strip.
    RhymesCSVController* csv = state();
    const int count = csv->learnRhymesListLength();
    // Ids run from 1 to count and wrap at both ends: with 5 rhymes, forward from 5 gives 1 and
    // back from 1 gives 5. The limit of count tries ends the search when every rhyme is empty. A
    // restart leaves the loop at once and keeps its rhyme.
    for (int tries = 0; tries < count && csv->getRhymesSubCSVData(getPlayedRhymesIndex).empty();
         ++tries) {
        if (isRestart) break;
        const int from = getPlayedRhymesIndex;
        getPlayedRhymesIndex =
            travelBack_ ? (from <= 1 ? count : from - 1) : (from >= count ? 1 : from + 1);
        engine::Log::error("learn rhymes: rhyme " + std::to_string(from) + " has no notes; rhyme " +
                           std::to_string(getPlayedRhymesIndex) + " instead");
        // The shared number follows the skip, because the previous button counts from it.
        csv->currentPlayedRhymesNumber = getPlayedRhymesIndex;
    }
    if (auto* title = RhymeTitleTxt.get())
        title->text = csv->getRhymesNameById(getPlayedRhymesIndex);
    const SubRhymesCSVDetail& rows = csv->getRhymesSubCSVData(getPlayedRhymesIndex);
    totalRhymesWordPlayed = 0;
    // With no rows this stays -1, so no key is accepted on an empty strip.
    csv->currnetActiveKeyboardIndex = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::Object* s = strip.get();
        auto made = s ? engine().templates().instantiate(kTileTemplate, s)
                      : engine::Result<engine::Object*>(engine::Error{"no strip"});
        if (!made) break;
        engine::Object* o = *made;
        o->setName("word_" + std::to_string(i));
        // The first five tiles, 0 to 4, start at scale 0 and are grown once the strip is shown;
        // tile 5 and later start at full size.
        const float scale = static_cast<int>(i) < plusMinusValueForAnim ? 0.0f : 1.0f;
        o->transform().localScale = {scale, scale, 1};
        o->transform().localPosition = {0, 0, 0};
        auto* tile = o->getComponent<LearnWordNotesHandler>();
        if (!tile) break;
        tile->wordIndex = rows.lstCSVDataIndex[i];
        tile->delay = rows.lstCSVDataDelay[i];
        // A rest keeps its hidden tile in lstWords, so tile indexes match the rows and the step
        // can read the rest's delay.
        if (tile->wordIndex == notefile::kRestKey) {
            o->setActive(false);
        } else {
            tile->setWordKeyValue(lstKeyIndexChar[static_cast<size_t>(tile->wordIndex)]);
            tile->setRhymesWord(rows.lstCSVDataWord[i]);
            tile->setWordScale(i == 0);
        }
        // The first tile sets the key to wait for and the delay that the first step uses, as no
        // earlier step has done so.
        if (i == 0) {
            csv->currnetActiveKeyboardIndex = tile->wordIndex;
            rhymesAutoPlayDelayTime = tile->delay;
        }
        lstWords.emplace_back(tile);
    }
    if (isHandHelpShowOnKey) invoke(kShowHand, kHandAfterBuild);
    if (engine::Object* s = strip.get()) {
        s->setActive(true);
        s->transform().anchoredPosition.x = 0;
    }
    for (int i = 0; i < plusMinusValueForAnim; ++i)
        if (LearnWordNotesHandler* tile = tileAt(i))
            engine::doScale(*tile->object(), 1.0f, kGrowIn);
    co_await engine::nextFrame();
    // During the first-visit hint the hand marks the key, so neither the glow nor the idle timer
    // is started.
    if (!isHandHelpShowOnKey) {
        idalHandShow();
        showKeyGlow();
    }
}

// --- a step ---

void Gameplay_LearnRhymes::OnBtnPressed(int) {
    startCoroutine(kStep, OnBtnPressedInvoke());
}

// Handles the press of the current tile and prepares the next. Take an autoplay of C (0.5), a rest
// (0.8) and E (0.6). Pressing C releases the key after 0.2 s, shuts input for 0.4 s and greys C
// over 0.5. The rest's 0.8 becomes the slide time, the count moves on to E, and E is pressed 0.8 +
// 0.4 = 1.2 s later.
engine::Co Gameplay_LearnRhymes::OnBtnPressedInvoke() {
    const int count = static_cast<int>(lstWords.size());
    // Covers an empty strip as well as a press after the last tile.
    if (totalRhymesWordPlayed >= count) co_return;
    if (!isHandHelpShowOnKey) idalHandShow();
    if (isAutoPlay) {
        // No pointer is lifted in autoplay, so the step holds the key down briefly and releases it
        // itself.
        co_await engine::waitForSeconds(pointTwodelay);
        if (LearnPianoNotesHandler* key = keyAt(state()->currnetActiveKeyboardIndex))
            key->OnPointerUp();
    }
    // Delays below 0.1 are left out so that the gate is not given a negative time.
    if (rhymesAutoPlayDelayTime >= kShortestDelay)
        InputController::Instance()->DisableInputForDelay(rhymesAutoPlayDelayTime - kShortestDelay);
    if (LearnWordNotesHandler* tile = tileAt(totalRhymesWordPlayed))
        tile->setDisableWord(rhymesAutoPlayDelayTime);
    ++totalRhymesWordPlayed;
    if (totalRhymesWordPlayed >= count) {
        co_await endOfRhyme();
        co_return;
    }
    LearnWordNotesHandler* next = tileAt(totalRhymesWordPlayed);
    // Read before a rest is passed, so the rest's own delay, not that of the note behind it, times
    // the slide and the next press.
    rhymesAutoPlayDelayTime = next ? next->delay : kShortestDelay;
    bool passedRest = false;
    if (next && next->wordIndex == notefile::kRestKey && totalRhymesWordPlayed + 1 < count) {
        ++totalRhymesWordPlayed;
        next = tileAt(totalRhymesWordPlayed);
        passedRest = true;
    }
    // In manual play the child sets the pace, so the slide is short whatever the rows say. The
    // next step then shuts input for 0.1 - 0.1 = 0 s.
    if (!isAutoPlay) rhymesAutoPlayDelayTime = kShortestDelay;
    state()->currnetActiveKeyboardIndex = next ? next->wordIndex : -1;
    moveStripBy(-kTileStep, rhymesAutoPlayDelayTime);
    if (next) next->setWordScale(true);
    if (isAutoPlay)
        scheduleAutoPress(rhymesAutoPlayDelayTime + (passedRest ? kAfterRest : 0));
    else
        rhymesAutoPlayDelayTime = kShortestDelay;
    if (isHandHelpShowOnKey)
        showHand();
    else
        showKeyGlow();
}

engine::Co Gameplay_LearnRhymes::endOfRhyme() {
    if (engine::Object* glow = KeyGlow.get()) glow->setActive(false);
    // The 4 s cover the 0.5 s fly-off and the 3 s celebration, so buttons and keys are refused
    // until the rhyme is being rebuilt.
    InputController::Instance()->DisableInputForDelay(kEndGate);
    moveStripBy(-kFlyOff, pointFivedelay);
    co_await engine::waitForSeconds(pointFivedelay);
    if (engine::Object* strip = WordsContainer.get()) {
        // The slide is ended first, so that it cannot overwrite the parked x.
        engine::doKill(*strip);
        strip->setActive(false);
        strip->transform().anchoredPosition.x = kParkedX;
    }
    // A rhyme played by autoplay ends without sound, confetti or panel. If the confetti template
    // fails to load, the rest of the celebration still runs.
    if (!isAutoPlay) {
        if (engine::AudioSource* source = thisAudioSource.get())
            source->playOneShot(RhymesCompleteSound);
        if (auto made = engine().templates().instantiate(confetti, object())) {
            engine::Object* effect = *made;
            effect->setActive(true);
            engine::Transform& t = effect->transform();
            t.localPosition = {0, 0, 0};
            t.anchoredPosition = {1, 1};
            t.sizeDelta = {0, 0};
            t.localScale = {1, 1, 1};
            effect->setName("LearnConfetti");
        }
        isGoodJobShow = true;
        if (engine::Object* panel = GoodJobObject.get()) panel->setActive(true);
    }
    totalRhymesWordPlayed = 0;
    // The rebuild runs as its own coroutine under kBuild, so this step can finish while the build
    // waits.
    startBuild(true);
    if (isHandHelpShowOnKey) endFirstTimeHint();
    if (engine::Object* hand = handHelpObject.get()) hand->setActive(false);
}

void Gameplay_LearnRhymes::endFirstTimeHint() {
    (void)MultiUserController::Instance()->SetCurrentChildModeValue(kOnceOpenKey, "1", true);
    // With "1" stored, start() leaves the hint off at the next visit; clearing the flag here ends
    // it for the current one.
    isHandHelpShowOnKey = false;
    showNavigation(true);
}

// --- autoplay ---

void Gameplay_LearnRhymes::setAutoPlay(bool on) {
    // Two copies are kept in step: this mode reads its own, the keys read the shared one. Change
    // autoplay through this method, or the keys will disagree with the mode.
    isAutoPlay = on;
    state()->isAutoPlayLearnRhymes = on;
}

void Gameplay_LearnRhymes::updatePlayBtnUI() {
    engine::Object* button = PlayBtn.get();
    if (!button) return;
    if (engine::Object* play = button->find("Playicon")) play->setActive(!isAutoPlay);
    if (engine::Object* pause = button->find("Pauseicon")) pause->setActive(isAutoPlay);
}

void Gameplay_LearnRhymes::scheduleAutoPress(double delay) {
    // Only a press for a key that is active now; it presses the key active when it falls due.
    if (state()->currnetActiveKeyboardIndex < 0) return;
    startCoroutine(kAutoPress, [](Gameplay_LearnRhymes* self, double d) -> engine::Co {
        co_await engine::waitForSeconds(d);
        self->autoPlayNextBtn();
    }(this, delay));
}

void Gameplay_LearnRhymes::autoPlayNextBtn() {
    // Switching autoplay off leaves a waiting press in place; this check makes it do nothing.
    if (!isAutoPlay) return;
    // The press raises OnRBtnPlay, which starts the next step, and that step schedules the next
    // press. This is the loop that carries autoplay along.
    if (LearnPianoNotesHandler* key = keyAt(state()->currnetActiveKeyboardIndex))
        key->OnPointerDown();
}

bool Gameplay_LearnRhymes::buttonPress(engine::Object* button) {
    // While the input gate is shut the click is dropped without sound or animation, and the caller
    // must do nothing more.
    if (!InputController::canInput()) return false;
    AudioManager::Instance()->PlayButtonClickSound();
    if (button) CommonAnimationController::Instance()->Object_Scale_Animation(button, 0);
    return true;
}

void Gameplay_LearnRhymes::onAutoPlayBtnClick(engine::Object* button) {
    if (!buttonPress(button)) return;
    if (isAutoPlay) {
        setAutoPlay(false);
    } else {
        setAutoPlay(true);
        // The first press is made right here; later ones are scheduled by the steps.
        if (LearnPianoNotesHandler* key = keyAt(state()->currnetActiveKeyboardIndex))
            key->OnPointerDown();
    }
    updatePlayBtnUI();
    InputController::Instance()->DisableInputForDelay(kAutoPlayGate);
}

// --- changing the rhyme ---

void Gameplay_LearnRhymes::onRhymesBtnClick(engine::Object* button) {
    if (!buttonPress(button)) return;
    setAutoPlay(false);
    updatePlayBtnUI();
    InputController::Instance()->DisableInputForDelay(kPickerGate);
    setCanvasOrder(StackManager::Instance()->SpawnUIScreen(kPicker), kPickerOrder);
}

void Gameplay_LearnRhymes::onPreviousBtnClick(engine::Object* button) {
    if (!buttonPress(button)) return;
    const int count = state()->learnRhymesListLength();
    const int id = state()->currentPlayedRhymesNumber - 1;
    // Set before the build starts, because the build reads it to decide which way to skip an empty
    // rhyme.
    travelBack_ = true;
    // From rhyme 1 the id comes to 0 and wraps to the last: with 12 rhymes, 1 leads to 12 and 5 to
    // 4.
    changeRhyme(id <= 0 ? count : id);
}

void Gameplay_LearnRhymes::onNextRhymesBtnClick(engine::Object* button) {
    if (!buttonPress(button)) return;
    const int count = state()->learnRhymesListLength();
    travelBack_ = false;
    changeRhyme(getPlayedRhymesIndex < count ? getPlayedRhymesIndex + 1 : 1);
}

void Gameplay_LearnRhymes::changeRhyme(int id) {
    stopBuildAndStep();
    // No key may count while the new strip is still being built; the build sets the index again
    // from its first tile.
    state()->currnetActiveKeyboardIndex = -1;
    // A step stopped above may have been about to release its key, so all keys are put up here.
    releaseAllKeys();
    setAutoPlay(false);
    updatePlayBtnUI();
    InputController::Instance()->DisableInputForDelay(kRhymeChangeGate);
    getPlayedRhymesIndex = id;
    state()->currentPlayedRhymesNumber = id;
    startBuild(false);
}

void Gameplay_LearnRhymes::restartLearnRhymes() {
    stopBuildAndStep();
    travelBack_ = false;
    // The choice is taken from the shared number, so that must be set before this call. If the
    // chosen rhyme is empty, the search goes forward.
    getPlayedRhymesIndex = state()->currentPlayedRhymesNumber;
    startBuild(false);
}

// --- hints ---

void Gameplay_LearnRhymes::idalHandShow() {
    if (isHandHelpShowOnKey) return;
    if (engine::Object* hand = handHelpObject.get()) hand->setActive(false);
    // Each step restarts the 8 s count, so the hand comes up when the child has paused that long.
    cancelInvoke(kShowHand);
    invoke(kShowHand, kIdleHand);
}

void Gameplay_LearnRhymes::showHand() {
    LearnPianoNotesHandler* key = keyAt(state()->currnetActiveKeyboardIndex);
    // The timer may fire when no key is active, for example between two rhymes; then no hand is
    // shown.
    if (!key) return;
    engine::Object* hand = madeOnce(handHelpObject, kHandTemplate, "handHelp");
    if (!hand) return;
    // The hand becomes a child of the key before it is placed, as its position is relative to the
    // parent.
    hand->setParent(key->object());
    hand->setActive(true);
    engine::Transform& t = hand->transform();
    t.anchoredPosition = {35, -105};
    t.sizeDelta = {0, 0};
    t.localScale = {1, 1, 1};
}

void Gameplay_LearnRhymes::showKeyGlow() {
    const int active = state()->currnetActiveKeyboardIndex;
    LearnPianoNotesHandler* key = keyAt(active);
    if (isHandHelpShowOnKey || !key) return;
    engine::Object* glow = madeOnce(KeyGlow, kGlowTemplate, "KeyGlow");
    if (!glow) return;
    glow->setParent(key->object());
    glow->setActive(true);
    engine::Transform& t = glow->transform();
    t.anchoredPosition = {0, 0};
    t.sizeDelta = {0, 0};
    t.localScale = {1, 1, 1};
    if (auto* particles = glow->getComponent<engine::ParticleSystem>()) {
        // keyAt has already ruled out a negative index; the table has eight values, so the
        // keyboard must not have more than eight keys. Both ends of the colour range are set
        // alike.
        particles->startColor = {1, 1, 1, lstOfGlowAlphaValue[static_cast<size_t>(active)]};
        particles->startColorMax = particles->startColor;
    }
}

// --- voices ---

void Gameplay_LearnRhymes::instrumentBtnClick(engine::Button* tab) {
    if (Gameplay_NewPianoMode::isKeyboardDevice(engine())) return;
    OnInstrumentBtnClick(tab);
}

void Gameplay_LearnRhymes::OnInstrumentBtnClick(engine::Button* InstrumentBtn) {
    if (!InstrumentBtn || !InputController::canInput()) return;
    // Tabs are compared by object name, so a click on the current voice does nothing, not even a
    // sound.
    if (engine::Button* current = Btn_CurrentInstrument.get();
        current && current->objectName() == InstrumentBtn->objectName())
        return;
    AudioManager::Instance()->PlayButtonClickSound();
    CommonAnimationController::Instance()->Object_Scale_Animation(InstrumentBtn->object(), 0);
    ManageTopSoundButtons(InstrumentBtn);
}

void Gameplay_LearnRhymes::ManageTopSoundButtons(engine::Button* tab) {
    auto look = [](engine::Button* b, const std::string& sprite, engine::Vec2 size, int order) {
        engine::Object* active = b ? b->object()->find("ActiveImage") : nullptr;
        if (!active) return;
        if (auto* image = active->getComponent<engine::Image>()) {
            image->spritePath = sprite;
            image->sprite.reset();
        }
        active->transform().sizeDelta = size;
        setCanvasOrder(active, order);
    };
    // The other tabs are made smaller and put at order 1, the chosen one is larger at order 2 and
    // so lies above its neighbours. A null tab leaves them all deselected and the voice unchanged.
    for (const auto& ref : tabs_)
        if (engine::Button* other = ref.get(); other && other != tab)
            look(other, Deselected, {98, 98}, 1);
    if (!tab) return;
    Btn_CurrentInstrument = tab;
    look(tab, Selected, {120, 125}, 2);
    // The voice is derived from the tab's object name, so renaming a tab in the template can
    // change its sound.
    state()->LearnRhymesSoundType = PianoModeButtonHandler::tabSubject(tab->objectName());
}

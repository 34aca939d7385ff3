/*
 * Plays the rhymes of a play list one after another and runs the screen around them: the sliding
 * panel, switches, seek slider and adult holds. restartRhymes builds the list and PlayRhymes
 * starts the PlayClip coroutine, which waits for the sound to end and calls clipEnded; that
 * repeats, moves on or stops. Next and previous join the same path through moveByButton, play
 * through startRhymes. The library's CurrentPlayID and the list's position have to name the same
 * rhyme, so a move updates both. Delayed steps run by name, so awake must bind the names before
 * anything schedules them.
 */
#include "music/rhymes/RhymesModeGameplay.h"

#include <cmath>
#include <cstdio>

#include "content/rhymes/RhymesAssetBundleManager.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/io/Preferences.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/localization/LocaleManager.h"
#include "foundation/screens/AdultAccess.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"
#include "music/rhymes/RhymeRows.h"
#include "shell/GamePlayUI.h"
#include "shell/GameUIController.h"

namespace {
// These names tie bindMethod to invoke and cancelInvoke; a step scheduled under one name can be
// cancelled only under that same name.
constexpr const char* kStartRhymes = "startRhymes";
constexpr const char* kHideNotification = "hidenotification";
constexpr const char* kSliderUpdate = "sliderUpdate";
constexpr const char* kProgress = "RhymesProgressShow";
constexpr const char* kHideBottomPanel = "hideBottomPanel";
constexpr const char* kHideBottomPart = "hideBottomPart";
constexpr const char* kLoadingCancel = "LoadingCancel";
constexpr const char* kMoreRhymes = "MoreRhymesBtnClick";
constexpr const char* kLock = "LockBtnClick";
constexpr const char* kClipSequence = "PlayClip";
constexpr const char* kLoadingPopup = "Loading_Popup";
constexpr const char* kGamePlay = "GamePlay";

// Paths below this object, used both to bind the click and to find the icons in drawSwitch.
constexpr const char* kRepeatOne = "bottomPanel/btnRepeateRhymes";
constexpr const char* kRepeatAll = "bottomPanel/btnRepeateAll";
constexpr const char* kShuffle = "bottomPanel/btnshuffle";
constexpr const char* kFavorite = "bottomPanel/btnFavoriteRhymes";

// The end of a clip is taken 0.2 s after the source fell silent.
constexpr double kEndPause = 0.2;
constexpr double kProgressPeriod = 0.1;
constexpr double kNoticeSeconds = 0.8;
// Serves as the length of the panel's slide and as the wait before the panel is switched off, so
// the two end together.
constexpr double kPanelFall = 0.8;

void show(engine::Object* o, bool shown) {
    if (o) o->setActive(shown);
}

// Compares byte by byte, so "All" equals "all". The casts matter because tolower is undefined for
// negative char values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

// ---- life ----

void RhymesModeGameplay::awake() {
    if (RhymesModeGameplay* live = instance(); live && live != this) {
        // A second player marks itself and binds nothing; onEnable and start look at the mark and
        // return, so the live player keeps sole control of the list.
        discarded_ = true;
        return;
    }
    Instance = engine::Ref<RhymesModeGameplay>(this);
    bindMethod(kStartRhymes, [this] { startRhymes(); });
    bindMethod(kHideNotification, [this] { show(notificationIconObj.get(), false); });
    bindMethod(kSliderUpdate, [this] { sliderUpdate(); });
    bindMethod(kProgress, [this] { RhymesProgressShow(); });
    bindMethod(kHideBottomPanel, [this] { hideBottomPanel(); });
    bindMethod(kHideBottomPart, [this] { hideBottomPart(); });
    bindMethod(kLoadingCancel, [this] { LoadingCancel(); });
    bindMethod(kMoreRhymes, [this] { MoreRhymesBtnClick(); });
    bindMethod(kLock, [this] { LockBtnClick(); });
    bindControls();
}

void RhymesModeGameplay::onEnable() {
    if (discarded_) return;
    restartRhymes();
    setBottmAllButton();
    // Joined under this as owner, which is how leaveAll in onDisable finds it; without that,
    // enabling again would add a second listener.
    StackManager::OnScreenStatusUpdatedEvent->join(
        [this](bool, const std::string& top) { onScreenStatus(top); }, this);
}

void RhymesModeGameplay::start() {
    if (discarded_) return;
    auto* prefs = engine().service<engine::Preferences>();
    show(btn_MoreRhymes_Toggle.get(), false);
    // The badge shows while the stored value is 0, which is also the default for a key never
    // written. MoreRhymesBtnClick stores 1 and so ends it. Without a preferences service it stays
    // hidden.
    if (prefs && prefs->getInt(kBadgeKey, 0) == 0) show(btn_MoreRhymes_Toggle.get(), true);
    // Lowering the panel also switches its object on through ShowBottomPart, so hideBottomPart has
    // to come second for the screen to open without it.
    showBottmPanelAnim(true, 0);
    hideBottomPart();
}

void RhymesModeGameplay::onDisable() {
    StackManager::OnScreenStatusUpdatedEvent->leaveAll(this);
    if (engine::AudioSource* source = thisAudioSource.get()) source->stop();
    // A countdown popup must not outlive the player that runs it.
    closeLoadingPopup();
}

void RhymesModeGameplay::onDestroy() {
    // Leaves the slot alone when another player holds it, as is the case for a discarded one.
    if (instance() == this) Instance = engine::Ref<RhymesModeGameplay>();
}

RhymesAssetBundleManager* RhymesModeGameplay::library() const {
    return RhymesAssetBundleManager::instance();
}

bool RhymesModeGameplay::isKeyboard() const {
    return KeyboardNavigationController::isKeyBoardNavigation.get();
}

engine::Object* RhymesModeGameplay::part(const char* path) const {
    return object()->find(path);
}

// Looked up again at each call and null when the progress bar or its child is missing, so callers
// have to test the result.
engine::Slider* RhymesModeGameplay::slider() const {
    engine::Object* progress = ProgressBarParent.get();
    engine::Object* o = progress ? progress->find("Slider") : nullptr;
    return o ? o->getComponent<engine::Slider>() : nullptr;
}

engine::Text* RhymesModeGameplay::textAt(const char* path) const {
    engine::Object* progress = ProgressBarParent.get();
    engine::Object* o = progress ? progress->find(path) : nullptr;
    return o ? o->getComponent<engine::Text>() : nullptr;
}

void RhymesModeGameplay::bindButton(const char* path,
                                    void (RhymesModeGameplay::*handler)(engine::Object*)) {
    engine::Object* o = part(path);
    auto* button = o ? o->getComponent<engine::Button>() : nullptr;
    if (!button) return;
    // The click keeps a handle, not a raw pointer, and resolves it at click time; a control that
    // is gone by then makes the click do nothing.
    engine::Ref<engine::Object> control(o);
    button->onClick.join(
        [this, handler, control] {
            if (engine::Object* c = control.get()) (this->*handler)(c);
        },
        this);
}

void RhymesModeGameplay::bindControls() {
    if (engine::Object* o = pauseBtn.get())
        if (auto* b = o->getComponent<engine::Button>())
            b->onClick.join([this] { onPauseBtnClick(); }, this);
    if (engine::Object* o = playBtn.get())
        if (auto* b = o->getComponent<engine::Button>())
            b->onClick.join([this] { onPlayBtnClick(); }, this);
    bindButton("bottomPanel/NextBtn", &RhymesModeGameplay::onNextBtnClick);
    bindButton("bottomPanel/PrevoiusBtn", &RhymesModeGameplay::onPreviousBtnClick);
    bindButton(kRepeatOne, &RhymesModeGameplay::onRepeateButtonClick);
    bindButton(kRepeatAll, &RhymesModeGameplay::onRepeateAllButtonClick);
    bindButton(kShuffle, &RhymesModeGameplay::onshufflePlayButtonClick);
    bindButton(kFavorite, &RhymesModeGameplay::onFavoriteButtonClick);
    // The two adult buttons answer a press and a release on touch devices (RhymesHoldButton)
    // and their activation on keyboard devices.
    bindButton("Btn_Lock", &RhymesModeGameplay::OnLockBtnClockKeyboard);
    bindButton("btnMoreRhymes", &RhymesModeGameplay::OnClickMoreRhymes);
    if (engine::Slider* s = slider())
        s->onValueChanged.join([this](float) { sliderUpdate(); }, this);
}

// ---- the play list ----

void RhymesModeGameplay::shuffleSource(std::vector<std::int32_t>& out) const {
    // The output is emptied first, so without a library the caller gets an empty source. A type
    // other than "all" means the favourites.
    out.clear();
    RhymesAssetBundleManager* lib = library();
    if (!lib) return;
    if (equalsIgnoringCase(lib->CurrentPlayRhymesType, "all")) {
        for (const auto& entry : lib->lstOfPlayRhymes) out.push_back(entry.PlayIndex);
    } else {
        out = lib->favoriteRhymesLst;
    }
}

int RhymesModeGameplay::lookUpCurrentIndex() {
    RhymesAssetBundleManager* lib = library();
    // The result is kept in the member as well as returned, and -1 stands for "not found" or "no
    // library"; PlayRhymes turns a negative value into 0 before using it as an index.
    getCurrentIndex = lib ? lib->getCurrentIndexFromDisplayRhymesDetailsList() : -1;
    return getCurrentIndex;
}

// Rebuilds the play list from the library and starts it. It runs on each enable and on the return
// from the rhyme choice, so downloads and favourites changed in between take effect here.
void RhymesModeGameplay::restartRhymes() {
    RhymesAssetBundleManager* lib = library();
    showPlayButton(false);
    hideDecorations();
    randParticle = engine().random().range(0, 2);
    if (GamePlayUI* shell = GamePlayUI::Instance->get()) shell->EnableCloseButton();
    if (!lib) return;

    const bool all = equalsIgnoringCase(lib->CurrentPlayRhymesType, "all");
    std::vector<std::int32_t> source;
    shuffleSource(source);
    // Both values are taken before the rebuild, because the log below compares the asked id with
    // the one that came out and prints the old position.
    const int oldPosition = currentPlayedList.position;
    const std::int32_t asked = lib->CurrentPlayID;
    // Decides which source ids stay. For "all", a rhyme that would show the download icon is
    // dropped; otherwise a rhyme stays only while the library still calls it a favourite.
    auto keep = [lib, all](std::int32_t id) {
        if (all) return !lib->isShowRhymesDownloadIcon(id);
        return lib->isCurrentRhymeFavorite(id);
    };
    // The rebuild may answer with another id than the one asked for, for instance when that rhyme
    // was filtered out, so its result is written back to CurrentPlayID before playing.
    const std::int32_t current =
        currentPlayedList.rebuild(source, keep, lib->CurrentPlayID, isShuffleOn);
    if (current != asked && !currentPlayedList.ids.empty())
        engine::Log::info("-- " + std::to_string(oldPosition) + " : " +
                          std::to_string(currentPlayedList.lastIndex()));
    if (currentPlayedList.ids.empty()) {
        showEmptyList();
        return;
    }
    stopped_ = false;
    lib->CurrentPlayID = current;
    // With a single rhyme there is nowhere to move, so next and previous go away.
    if (currentPlayedList.ids.size() <= 1) showNextPrevious(false);
    missingInARow_ = 0;
    PlayRhymes();
}

void RhymesModeGameplay::backFromSelectRhymes() {
    // Opening the rhyme choice stopped the sequence and the source, so a player that was running
    // needs a full restart; a paused one is left paused.
    if (!isPauseRhymes) restartRhymes();
}

// An empty play list (the favourites source after the last favourite went) is the stopped
// state: nothing plays, play shows but does nothing until a rebuild brings rhymes.
void RhymesModeGameplay::showEmptyList() {
    // Stopped before the source, since a silent source would otherwise look like a finished clip
    // to the waiting sequence.
    stopCoroutine(kClipSequence);
    cancelInvoke(kProgress);
    if (engine::AudioSource* source = thisAudioSource.get()) {
        source->stop();
        source->setClip(nullptr);
    }
    stopped_ = true;
    hideDecorations();
    showPlayButton(true);
    showNextPrevious(false);
    if (engine::Image* picture = CurrentRhymes.get()) {
        picture->sprite = nullptr;
        picture->spritePath.clear();
    }
    if (engine::Text* title = RhymesName.get()) title->text.clear();
}

// Starts the rhyme named by CurrentPlayID from its beginning and is the common end of restart,
// next, previous, repeat and automatic moves. It clears the pause flag, so a caller need not.
void RhymesModeGameplay::PlayRhymes() {
    RhymesAssetBundleManager* lib = library();
    if (!lib || currentPlayedList.ids.empty()) return;
    isCurrentFavorite = lib->isCurrentRhymeFavorite(lib->CurrentPlayID);
    drawSwitch(kFavorite, isCurrentFavorite);
    isPauseRhymes = false;
    showDecorations();
    // The library's playable list may have been rebuilt since the last look.
    if (lookUpCurrentIndex() < 0) getCurrentIndex = 0;
    // Clip, picture and title are read through the same index, which keeps sound and screen on one
    // rhyme.
    std::shared_ptr<const engine::AudioClip> clip = lib->getAudioFromIndex(getCurrentIndex);
    if (engine::Image* picture = CurrentRhymes.get()) {
        picture->sprite = lib->getSpriteFromIndex(getCurrentIndex);
        picture->spritePath.clear();
    }
    if (engine::Text* title = RhymesName.get())
        title->text = lib->getCurrentRhymesName(getCurrentIndex);
    // The old sequence has to go before the source stops: silence without a pause is its end
    // condition, so it would call clipEnded and move the list a second time.
    stopCoroutine(kClipSequence);
    if (engine::AudioSource* source = thisAudioSource.get()) source->stop();
    if (!clip) {
        // The name is for the log alone; an index past the end of the library's list falls back to
        // the id as text.
        const std::string pack = getCurrentIndex < static_cast<int>(lib->lstOfPlayRhymes.size())
                                     ? lib->lstOfPlayRhymes[getCurrentIndex].RhymesNameForSound
                                     : std::to_string(lib->CurrentPlayID);
        engine::Log::error("RhymesModeGameplay: no clip in the rhyme pack " + pack + ", skipped");
        // When no rhyme of the list has its clip, stop rather than moving on every 0.2 s.
        if (++missingInARow_ >= static_cast<int>(currentPlayedList.ids.size())) {
            // In a list of three rhymes without clips the counter runs 1, 2, 3, and the third miss
            // ends here. One clip found on the way sets it back to 0.
            stopAtEnd();
            return;
        }
    } else {
        missingInARow_ = 0;
    }
    startCoroutine(kClipSequence, PlayClip(std::move(clip)));
}

engine::Co RhymesModeGameplay::PlayClip(std::shared_ptr<const engine::AudioClip> clip) {
    engine::AudioSource* source = thisAudioSource.get();
    // A missing clip has length 0: the total reads 00:00, nothing starts, and the wait below ends
    // at once, so the rhyme is passed over after kEndPause.
    const double length = clip ? clip->length() : 0;
    if (engine::Slider* s = slider()) {
        s->setMaxValue(static_cast<float>(length));
        s->setValueWithoutNotify(0);
    }
    if (engine::Text* total = textAt("totalTimeTxt")) total->text = timeText(length);
    if (source && clip) {
        source->setClip(clip);
        source->setTime(0);
        source->play();
    }
    // The tick of the previous clip is dropped first, so one repeating tick runs at a time.
    cancelInvoke(kProgress);
    invokeRepeating(kProgress, 0, kProgressPeriod);
    engine::Ref<engine::AudioSource> weak(source);
    // Named first: the condition owns a handle.
    auto ended = [&weak, this] {
        engine::AudioSource* s = weak.get();
        // A paused source does not report playing either, so the pause flag is what tells a pause
        // from an end. A source that no longer exists counts as ended, which keeps the wait from
        // lasting forever.
        return (!s || !s->isPlaying()) && !isPauseRhymes;
    };
    co_await engine::waitUntil(ended);
    co_await engine::waitForSeconds(kEndPause);
    clipEnded();
}

void RhymesModeGameplay::clipEnded() {
    using End = RhymesPlayList::End;
    // The list gets the three switches and decides. Again replays the same id, Stopped rests on
    // the current rhyme, and any other answer means the list has already moved its position.
    const End end = currentPlayedList.atClipEnd(isCurrentRepeateOn, isAllRepeateOn, isShuffleOn,
                                                engine().random());
    if (end == End::Again) {
        PlayRhymes();
    } else if (end == End::Stopped) {
        stopAtEnd();
    } else {
        playCurrentAfterMove();
    }
}

void RhymesModeGameplay::stopAtEnd() {
    // The flag makes startRhymes begin the rhyme anew instead of resuming it. The list and
    // CurrentPlayID are kept, so play returns to this same rhyme.
    stopped_ = true;
    if (engine::AudioSource* source = thisAudioSource.get()) {
        source->stop();
        source->setTime(0);
    }
    hideDecorations();
    showPlayButton(true);
}

void RhymesModeGameplay::playCurrentAfterMove() {
    RhymesAssetBundleManager* lib = library();
    if (!lib) return;
    // The list has moved by now but the library has not. The id is copied over before PlayRhymes,
    // which reads the favourite state by CurrentPlayID.
    lib->CurrentPlayID = currentPlayedList.currentId();
    lookUpCurrentIndex();
    currentPlayedList.position = currentPlayedList.indexOf(lib->CurrentPlayID);
    stopped_ = false;
    PlayRhymes();
}

void RhymesModeGameplay::RhymesProgressShow() {
    engine::AudioSource* source = thisAudioSource.get();
    // While the slider is held the handle belongs to the finger, so the tick must not pull it back
    // to the playing position.
    if (!source || !source->isPlaying() || isPauseRhymes || isSliderClicked) return;
    playedTime = source->time();
    if (engine::Text* now = textAt("CurrentTimeTxt")) now->text = timeText(playedTime);
    // Written without notifying, so the clip's own progress does not raise sliderUpdate.
    if (engine::Slider* s = slider()) s->setValueWithoutNotify(static_cast<float>(playedTime));
}

std::string RhymesModeGameplay::timeText(double seconds) {
    // Rounded once, so 59.6 s reads 01:00 and never 00:60.
    const long whole = std::lround(std::max(seconds, 0.0));
    char text[48];
    // Negative input counts as 0 and minutes are not wrapped into hours: 125.4 s gives 125, shown
    // as 02:05, and 3600 s gives 60:00.
    std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60, whole % 60);
    return text;
}

// ---- pause, play, next, previous ----

bool RhymesModeGameplay::useControl(engine::Object* control, bool bounce) {
    // Gate for the panel's buttons: on false the caller must return before it changes any state.
    // An accepted press blocks input for 0.5 s, so a quick double tap flips a switch once, not
    // twice.
    if (!InputController::canInput()) return false;
    AudioManager::Instance()->PlayButtonClickSound();
    InputController::Instance()->DisableInputForDelay(0.5);
    if (bounce && control)
        CommonAnimationController::Instance()->Object_Scale_Animation(control, 0);
    return true;
}

void RhymesModeGameplay::restartHideTimer() {
    cancelInvoke(kHideBottomPanel);
    // Each use of a switch gives the panel its full idle time again. While paused no timer is set
    // and the panel stays up.
    if (!isPauseRhymes) invoke(kHideBottomPanel, kPanelIdleSeconds);
}

void RhymesModeGameplay::onPauseBtnClick() {
    if (!useControl(nullptr, false)) return;
    // The pending hide is dropped, so the panel with its play button stays within reach during the
    // pause.
    cancelInvoke(kHideBottomPanel);
    hideDecorations();
    isPauseRhymes = true;
    showPlayButton(true);
    if (engine::AudioSource* source = thisAudioSource.get()) source->pause();
}

void RhymesModeGameplay::onPlayBtnClick() {
    if (!useControl(nullptr, false)) return;
    cancelInvoke(kHideBottomPanel);
    // Set directly and not through restartHideTimer, because isPauseRhymes is still true here;
    // startRhymes clears it 0.2 s later.
    invoke(kHideBottomPanel, kPanelIdleSeconds);
    invoke(kStartRhymes, 0.2);
}

void RhymesModeGameplay::startRhymes() {
    // Nothing to play until a rebuild brings rhymes.
    if (currentPlayedList.ids.empty()) return;
    showPlayButton(false);
    isPauseRhymes = false;
    engine::AudioSource* source = thisAudioSource.get();
    // Two ways to go on. A stopped player, a missing source or a position of 0 starts the rhyme
    // through PlayRhymes; a clip paused at 12.5 s skips this and goes on from 12.5 s.
    if (stopped_ || !source || source->time() == 0) {
        stopped_ = false;
        missingInARow_ = 0;
        PlayRhymes();
        return;
    }
    showDecorations();
    // The PlayClip coroutine was left waiting during the pause, so resuming the source is enough
    // and no new sequence is started.
    source->unPause();
}

void RhymesModeGameplay::onNextBtnClick(engine::Object* control) {
    if (!useControl(control, false)) return;
    currentPlayedList.next(isShuffleOn, engine().random());
    moveByButton();
}

void RhymesModeGameplay::onPreviousBtnClick(engine::Object* control) {
    if (!useControl(control, false)) return;
    currentPlayedList.previous(isShuffleOn, engine().random());
    moveByButton();
}

void RhymesModeGameplay::moveByButton() {
    RhymesAssetBundleManager* lib = library();
    if (!lib || currentPlayedList.ids.empty()) return;
    // Next and previous have already moved the list, and this carries the move to the library and
    // the screen.
    lib->CurrentPlayID = currentPlayedList.currentId();
    lookUpCurrentIndex();
    currentPlayedList.position = currentPlayedList.indexOf(lib->CurrentPlayID);
    randParticle = engine().random().range(0, 2);
    if (engine::Text* title = RhymesName.get())
        if (engine::Object* plate = title->object()->parent()) setActiveAtNextFrame(plate, true);
    // A move made while paused starts playing, so the flag is cleared and the pause button comes
    // back.
    isPauseRhymes = false;
    showBottmPanelAnim(true, 0);
    hideDecorations();
    showPlayButton(false);
    if (isKeyboard()) {
        show(btnMoreRhymes.get(), true);
        // showBottmPanelAnim has just switched the panel object on; with a keyboard it goes off
        // again and the selection returns to the first control.
        hideBottomPart();
    }
    stopped_ = false;
    missingInARow_ = 0;
    PlayRhymes();
}

// ---- switches ----

void RhymesModeGameplay::onRepeateButtonClick(engine::Object* control) {
    if (!useControl(control, true)) return;
    restartHideTimer();
    isCurrentRepeateOn = !isCurrentRepeateOn;
    // The two repeat modes exclude each other: switching one on switches the other off and redraws
    // it, while switching one off leaves the other as it is.
    if (isCurrentRepeateOn && isAllRepeateOn) {
        isAllRepeateOn = false;
        drawSwitch(kRepeatAll, false);
    }
    showNotification(isCurrentRepeateOn ? "txtRepeatOn" : "txtRepeatOff");
    drawSwitch(kRepeatOne, isCurrentRepeateOn);
}

void RhymesModeGameplay::onRepeateAllButtonClick(engine::Object* control) {
    if (!useControl(control, true)) return;
    restartHideTimer();
    isAllRepeateOn = !isAllRepeateOn;
    if (isAllRepeateOn && isCurrentRepeateOn) {
        isCurrentRepeateOn = false;
        drawSwitch(kRepeatOne, false);
    }
    showNotification(isAllRepeateOn ? "txtRepeatAllOn" : "txtRepeatAllOff");
    drawSwitch(kRepeatAll, isAllRepeateOn);
}

void RhymesModeGameplay::onshufflePlayButtonClick(engine::Object* control) {
    if (!useControl(control, true)) return;
    restartHideTimer();
    RhymesAssetBundleManager* lib = library();
    isShuffleOn = !isShuffleOn;
    if (!isShuffleOn) {
        std::vector<std::int32_t> source;
        shuffleSource(source);
        // The list is put back from the unshuffled source around the rhyme now playing, so the
        // sound goes on; without a library the id passed is 0.
        currentPlayedList.shuffleOff(source, lib ? lib->CurrentPlayID : 0);
        showNotification("txtShuffleOff");
    } else {
        showNotification("txtShuffleOn");
        isShuffleFromButtonClick = true;
        // The flag is true just for the length of this call.
        currentPlayedList.shuffleOn(engine().random());
        isShuffleFromButtonClick = false;
    }
    drawSwitch(kShuffle, isShuffleOn);
}

void RhymesModeGameplay::onFavoriteButtonClick(engine::Object* control) {
    if (!useControl(control, true)) return;
    restartHideTimer();
    RhymesAssetBundleManager* lib = library();
    if (!lib || currentPlayedList.ids.empty()) return;
    if (lib->isCurrentRhymeFavorite(lib->CurrentPlayID)) {
        lib->removeFavoriteRhymesfromMyList(lib->CurrentPlayID);
        showNotification("txtFavoriteOff");
    } else {
        lib->addFavoriteRhymesinMyList(lib->CurrentPlayID);
        showNotification("txtFavoriteOn");
    }
    // Read back from the library and not flipped, so the icon shows what was really stored. The
    // play list is not touched here: a removed favourite stays in it until restartRhymes filters
    // the list.
    isCurrentFavorite = lib->isCurrentRhymeFavorite(lib->CurrentPlayID);
    drawSwitch(kFavorite, isCurrentFavorite);
}

void RhymesModeGameplay::drawSwitch(const char* path, bool on) {
    engine::Object* button = part(path);
    if (!button) return;
    show(button->find("icon_Selected"), on);
    show(button->find("icon_DeSelected"), !on);
}

void RhymesModeGameplay::setBottmAllButton() {
    // Repeat-all is reset whenever the player is enabled; shuffle and repeat-one keep their values
    // and are only redrawn.
    isAllRepeateOn = false;
    drawSwitch(kRepeatAll, isAllRepeateOn);
    drawSwitch(kShuffle, isShuffleOn);
    drawSwitch(kRepeatOne, isCurrentRepeateOn);
    setActiveAtNextFrame(NextBtn.get(), false);
    setActiveAtNextFrame(PrevoiusBtn.get(), false);
}

void RhymesModeGameplay::showNotification(const std::string& textId) {
    engine::Object* notice = notificationIconObj.get();
    if (!notice) return;
    if (engine::Object* txt = notice->find("txt"))
        if (auto* text = txt->getComponent<engine::Text>())
            text->text = LocaleManager::Instance()->GetTextFromID(textId);
    notice->setActive(true);
    // The earlier hide is dropped so a new notice gets its whole 0.8 s: after notices at 0 s and
    // 0.6 s, the second goes at 1.4 s and not at 0.8 s.
    cancelInvoke(kHideNotification);
    invoke(kHideNotification, kNoticeSeconds);
}

// ---- seeking ----

void RhymesModeGameplay::onsliderPointerDown() {
    // The panel must not slide away under the finger. The flag set next allows seeking and halts
    // the progress tick.
    cancelInvoke(kHideBottomPanel);
    isSliderClicked = true;
}

void RhymesModeGameplay::onsliderPointerUp() {
    if (!InputController::canInput()) return;
    isSliderClicked = false;
    invoke(kSliderUpdate, 0.1);
    restartHideTimer();
}

void RhymesModeGameplay::sliderUpdate() {
    // The value-changed event also reaches this method outside a drag, and such changes must not
    // move the sound.
    if (!isSliderClicked) return;
    engine::AudioSource* source = thisAudioSource.get();
    engine::Slider* s = slider();
    if (source && s) source->setTime(s->value());
}

// ---- decorations and buttons ----

void RhymesModeGameplay::showDecorations() {
    auto on = [](engine::Object* o) {
        // An effect that is already on is left alone, so moving on to the next clip does not
        // switch it on again.
        if (o && !o->activeSelf()) o->setActive(true);
    };
    on(BubbleParticle.get());
    // A value of 1 picks the stars, any other the shine. The number is drawn on restart and on
    // next or previous, so automatic moves keep the same effect.
    on(randParticle == 1 ? StarPaticle.get() : ShineParticle.get());
}

void RhymesModeGameplay::hideDecorations() {
    show(BubbleParticle.get(), false);
    show(StarPaticle.get(), false);
    show(ShineParticle.get(), false);
}

void RhymesModeGameplay::setActiveAtNextFrame(engine::Object* o, bool shown) {
    if (!o) return;
    // The lambda captures nothing and takes its values as parameters, because the coroutine keeps
    // copies of its parameters while the lambda object itself is gone after this statement.
    startCoroutine([](engine::Ref<engine::Object> target, bool on) -> engine::Co {
        co_await engine::nextFrame();
        // The object may have been destroyed during the frame, hence the second look. A direct
        // setActive made in the meantime is overwritten here.
        if (engine::Object* t = target.get()) t->setActive(on);
    }(engine::Ref<engine::Object>(o), shown));
}

void RhymesModeGameplay::showPlayButton(bool play) {
    setActiveAtNextFrame(pauseBtn.get(), !play);
    setActiveAtNextFrame(playBtn.get(), play);
}

void RhymesModeGameplay::showNextPrevious(bool shown) {
    // Showing acts at once, hiding waits for the next frame.
    if (shown) {
        show(NextBtn.get(), true);
        show(PrevoiusBtn.get(), true);
    } else {
        setActiveAtNextFrame(NextBtn.get(), false);
        setActiveAtNextFrame(PrevoiusBtn.get(), false);
    }
}

// ---- the panel ----

void RhymesModeGameplay::showBottmPanelAnim(bool isMoveDown, double delayTime) {
    // Sets the panel low or raised and fits the buttons around it. Low shows the lock and hides
    // next and previous; raised hides the lock, shows them when the list has more than one rhyme,
    // and starts the idle timer unless paused.
    cancelInvoke(kHideBottomPanel);
    const bool several = currentPlayedList.ids.size() > 1;
    float target = kPanelRaised;
    if (isMoveDown) {
        show(LockBtnObj.get(), true);
        show(NextBtn.get(), false);
        show(PrevoiusBtn.get(), false);
        target = kPanelLowered;
    } else {
        if (!isPauseRhymes) invoke(kHideBottomPanel, kPanelIdleSeconds);
        show(LockBtnObj.get(), false);
        if (several) showNextPrevious(true);
    }
    if (!several) showNextPrevious(false);
    // hideBottomPart may have switched the panel object off, so it has to be on before it is moved
    // and before its play button is selected.
    ShowBottomPart();
    if (isKeyboard()) {
        if (auto* nav = object()->getComponent<ExplicitKeyboardNavigation>()) {
            nav->DeselectSelectable();
            KeyboardNavigationController::Instance()->ResetHighlightImageProperties();
            nav->SelectRhymesPlayButton();
        }
    }
    if (engine::Object* panel = BottomPanel.get()) {
        // A slide still running would go on pulling the panel towards its old target, so it is
        // ended first. A delayTime of 0 or less then places the panel at once.
        engine::doKill(*panel);
        if (delayTime <= 0)
            panel->transform().anchoredPosition.y = target;
        else
            engine::doAnchorPosY(*panel, target, delayTime);
    }
}

void RhymesModeGameplay::hideBottomPanel() {
    cancelInvoke(kHideBottomPanel);
    if (engine::Object* panel = BottomPanel.get()) {
        engine::doKill(*panel);
        engine::doAnchorPosY(*panel, kPanelLowered, kPanelFall);
    }
    show(LockBtnObj.get(), true);
    // The object is switched off only when the slide is over; doing it now would cut the movement
    // short.
    invoke(kHideBottomPart, kPanelFall);
    show(NextBtn.get(), false);
    show(PrevoiusBtn.get(), false);
    if (isKeyboard()) show(btnMoreRhymes.get(), true);
}

void RhymesModeGameplay::hideBottomPart() {
    show(BottomPanel.get(), false);
    if (!isKeyboard()) return;
    engine::Object* parent = object()->parent();
    // The selection is moved only while the screen holding this player is on top, so a popup above
    // it keeps its own.
    if (!parent || StackManager::Instance()->GetPeekScreenName() != parent->name()) return;
    if (auto* nav = object()->getComponent<ExplicitKeyboardNavigation>()) {
        nav->DeselectSelectable();
        KeyboardNavigationController::Instance()->ResetHighlightImageProperties();
        nav->LastSelected = engine::Ref<engine::Selectable>();
        nav->SelectFirstSelectable();
    }
}

void RhymesModeGameplay::ShowBottomPart() {
    show(BottomPanel.get(), true);
}

void RhymesModeGameplay::disableAllBtn() {
    // Works by putting the panel low at once, which takes next and previous away with it.
    showBottmPanelAnim(true, 0);
}

// ---- the adult holds ----

void RhymesModeGameplay::beginHold(engine::Object* control) {
    // Remembered so the finished hold can bounce the pressed control; LoadingCancel clears it.
    UserPressObject = control;
    hold_.setDisplay(loadingPopup());
    hold_.begin(control);
}

void RhymesModeGameplay::OnLocakBtnClick(engine::Object* control) {
    if (!InputController::canInput() || isKeyboard()) return;
    engine::Log::info("Lock Click : ----");
    AudioManager::Instance()->PlayButtonClickSound();
    // The popup of a hold released a moment ago may still be there and is then used again.
    if (!loadingPopup_) loadingPopup_ = StackManager::Instance()->SpawnUIScreen(kLoadingPopup);
    // A release leaves a LoadingCancel pending. If it ran now it would close the popup of this new
    // hold, so it is dropped and the ring starts empty.
    if (isInvoking(kLoadingCancel)) {
        cancelInvoke(kLoadingCancel);
        hold_.emptyRing();
    }
    beginHold(control);
    cancelInvoke(kLock);
    // The hold counts as complete when this call fires; letting go earlier cancels it in
    // OnLocakBtnUp.
    invoke(kLock, HoldCountdown::kHoldSeconds);
    InputController::Instance()->DisableInputForDelay(0.5);
    CommonAnimationController::Instance()->Object_Scale_Animation(control, 0);
}

void RhymesModeGameplay::OnMoreRhymesBtnClick(engine::Object* control) {
    engine::Log::error("OnMoreRhymesBtnClick Click : ----");
    if (!InputController::canInput() || isKeyboard()) return;
    if (!loadingPopup_) loadingPopup_ = StackManager::Instance()->SpawnUIScreen(kLoadingPopup);
    if (isInvoking(kLoadingCancel)) {
        cancelInvoke(kLoadingCancel);
        hold_.emptyRing();
    }
    beginHold(control);
    // Same course as the lock hold, with MoreRhymesBtnClick as the step that fires when the time
    // is up.
    cancelInvoke(kMoreRhymes);
    invoke(kMoreRhymes, HoldCountdown::kHoldSeconds);
    InputController::Instance()->DisableInputForDelay(0.2);
    CommonAnimationController::Instance()->Object_Scale_Animation(control, 0);
}

void RhymesModeGameplay::OnLocakBtnUp(engine::Object*) {
    // The release does not ask canInput: the press itself blocked input for 0.5 s, and letting go
    // within that time still has to cancel the lock.
    if (isKeyboard()) return;
    invoke(kLoadingCancel, HoldCountdown::kClearAfterRelease);
    hold_.stopCount();
    cancelInvoke(kLock);
}

void RhymesModeGameplay::OnMoreRhymesBtnUp(engine::Object*) {
    if (isKeyboard()) return;
    InputController::Instance()->DisableInputForDelay(0.2);
    // The count stops right away, but the popup stays until this call, which gives a new press the
    // chance to take it over.
    invoke(kLoadingCancel, HoldCountdown::kClearAfterRelease);
    hold_.stopCount();
    cancelInvoke(kMoreRhymes);
}

void RhymesModeGameplay::LoadingCancel() {
    // Reached by the timer after a release and directly after a finished hold; in the second case
    // a pending timer must not run it again.
    cancelInvoke(kLoadingCancel);
    hold_.setDisplay(loadingPopup());
    hold_.stopCount();
    // Goes back only when the top screen's name contains the popup's, so another screen on top is
    // not closed by mistake.
    if (StackManager::Instance()->GetPeekScreenName().find(kLoadingPopup) != std::string::npos)
        StackManager::Instance()->OnBackButtonPressed(true);
    loadingPopup_ = engine::Ref<engine::Object>();
    cancelInvoke(kMoreRhymes);
    hold_.clear();
    UserPressObject = engine::Ref<engine::Object>();
}

void RhymesModeGameplay::closeLoadingPopup() {
    engine::Object* popup = loadingPopup_.get();
    if (!popup) return;
    StackManager* stack = StackManager::Instance();
    // Taken off the stack before it is destroyed, so the stack does not keep a dead screen on top.
    if (stack->PeekScreen() == popup) stack->PopScreeen();
    engine::Object::destroy(popup);
    loadingPopup_ = engine::Ref<engine::Object>();
}

void RhymesModeGameplay::LockBtnClick() {
    // Read before LoadingCancel, which clears UserPressObject.
    engine::Object* held = UserPressObject.get();
    showBottmPanelAnim(false, 0.5);
    RhymeRows::store(engine(), kPhoneBadgeKey, 1);
    InputController::Instance()->DisableInputForDelay(0.5);
    if (held) CommonAnimationController::Instance()->Object_Scale_Animation(held, 0);
    LoadingCancel();
}

void RhymesModeGameplay::MoreRhymesBtnClick() {
    RhymeRows::store(engine(), kBadgeKey, 1);
    show(btn_MoreRhymes_Toggle.get(), false);
    if (isKeyboard()) {
        InputController::Instance()->DisableInputForDelayKeyBoard(0.2);
    } else {
        InputController::Instance()->DisableInputForDelay(0.2);
        if (engine::Object* held = UserPressObject.get())
            CommonAnimationController::Instance()->Object_Scale_Animation(held, 0);
        // The touch hold has a popup and a ring to clear away; the keyboard branch began no hold
        // and skips this.
        LoadingCancel();
    }
    // Comes last because LoadingCancel closes the loading popup only while that is on top; with
    // SelectRhymes opened first it would stay below.
    showMoreRhymepopup();
}

void RhymesModeGameplay::showMoreRhymepopup() {
    // The sequence ends before the source is stopped, otherwise the silence would count as the end
    // of the clip and start another rhyme behind the list.
    stopCoroutine(kClipSequence);
    invoke(kHideBottomPanel, 0);
    if (engine::AudioSource* source = thisAudioSource.get()) source->stop();
    if (GamePlayUI* shell = GamePlayUI::Instance->get()) shell->DisableCloseSlider();
    // The completed hold (or the gate's pass) is what lets a grown-up into the list.
    AdultAccess::grant(StackManager::Instance()->SpawnUIScreen("SelectRhymes"));
}

void RhymesModeGameplay::OnLockBtnClockKeyboard(engine::Object* control) {
    if (!InputController::canInput() || !isKeyboard()) return;
    UserPressObject = control;
    AudioManager::Instance()->PlayButtonClickSound();
    CommonAnimationController::Instance()->Object_Scale_Animation(control, 0);
    // Keyboard devices go through the parent popup instead of a hold. The destination is set
    // before the popup is spawned, so it is in place when the popup opens.
    GameUIController::Instance()->nextScreen_fromParentSection =
        GameUIController::NEXTSCREEN_FROMPARENTSECTION::RhymesGamePlayMode;
    StackManager::Instance()->SpawnUIScreen("ParentSectionPopUp");
}

void RhymesModeGameplay::OnClickMoreRhymes(engine::Object* control) {
    if (!InputController::canInput() || !isKeyboard()) return;
    GameUIController::Instance()->nextScreen_fromParentSection =
        GameUIController::NEXTSCREEN_FROMPARENTSECTION::RhymesGamePlayMode_MoreRhymes;
    StackManager::Instance()->SpawnUIScreen("ParentSectionPopUp");
    InputController::Instance()->DisableInputForDelay(0.2);
    CommonAnimationController::Instance()->Object_Scale_Animation(control, 0);
    AudioManager::Instance()->PlayButtonClickSound();
}

void RhymesModeGameplay::ParentSectionComplete() {
    // Does the same as a finished touch hold. The more-rhymes button then goes while the panel is
    // up, and hideBottomPanel brings it back on keyboard devices.
    LockBtnClick();
    show(btnMoreRhymes.get(), false);
}

void RhymesModeGameplay::ParentSectionComplete_MoreRhymes() {
    MoreRhymesBtnClick();
}

void RhymesModeGameplay::onScreenStatus(const std::string& top) {
    if (!isKeyboard()) return;
    auto* nav = object()->getComponent<ExplicitKeyboardNavigation>();
    if (!nav) return;
    // Keyboard movement is on only while the game play screen is on top, so keys meant for a popup
    // do not move the selection here. Navigation is enabled before the first control is selected.
    nav->setEnabled(top == kGamePlay);
    if (top == kGamePlay) nav->SelectFirstSelectable();
}

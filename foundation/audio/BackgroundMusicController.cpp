/*
 * Runs the background music on one audio source, swapping menu and game clips under volume fades.
 * A request passes through handOver to changeMusic, which picks a sequence and starts it in place
 * of the one still running, so a single change and a single fade are active at a time. The delayed
 * start sequence yields to a change that began first, which it detects through changesBegun_.
 * AudioManager's music event plays or stops the source, while clips played by name depend on the
 * sound status instead.
 */
#include "foundation/audio/BackgroundMusicController.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "foundation/audio/AudioLinks.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/screens/ScreenStackHooks.h"

namespace {

// The fades a child hears when the music changes, in seconds and volumes.
constexpr double kStartDelay = 2.0;
constexpr double kStartFade = 0.3;
constexpr float kDipVolume = 0.3f;
constexpr double kDipFade = 1.0;
// Longer than kDipFade, so the volume rests at 0.3 for the last 0.3 seconds before the game clip
// comes in.
constexpr double kGameClipChangeAfter = 1.3;
constexpr double kGameRise = 1.3;
constexpr double kSilentFade = 1.0;
// Shorter than kDipFade, so the rise cuts the dip off: from full volume the linear fade has
// reached about 1 - 0.7 * 0.9 = 0.37 when the menu clip starts.
constexpr double kMenuClipChangeAfter = 0.9;
constexpr double kMenuRise = 1.3;
constexpr double kMenuRiseSameClip = 0.5;

}  // namespace

void BackgroundMusicController::serviceAwake() {
    nameAfterService();
    if (!BackgroundSource) {
        engine::AudioSource* own = object()->getComponent<engine::AudioSource>();
        if (!own) {
            own = object()->addComponent<engine::AudioSource>();
            own->playOnAwake = false;  // the start sequence decides, after the child's status
            own->setLoop(true);
        }
        BackgroundSource = own;
    }
    // The screen stack runs this when the main menu is shown again.
    ScreenStackHooks::of(engine()).mainMenuBackgroundMusic = [] {
        // Looks the controller up each time the hook runs and captures nothing. With no controller
        // cached the reference is empty and handOver ends without doing anything.
        return handOver(engine::Ref<BackgroundMusicController>(cached()), ChangeKind::MainMenu);
    };
}

void BackgroundMusicController::onEnable() {
    // The second argument marks the owner of this handler; onDisable passes the same pointer to
    // leaveAll to remove it.
    AudioManager::Instance()->OnMusicStatusChangedEvent.join([this] { onMusicStatusChanged(); },
                                                             this);
}

void BackgroundMusicController::onDisable() {
    // Uses cached() and tests it, since there is nothing to leave when the service is not there.
    if (AudioManager* audio = AudioManager::cached())
        audio->OnMusicStatusChangedEvent.leaveAll(this);
}

void BackgroundMusicController::start() {
    // A source the stage left without a starting clip begins with the menu music.
    if (BackgroundSource && !BackgroundSource->clip()) BackgroundSource->setClip(MainMenuMusic);
    startCoroutine(startSequence());
}

bool BackgroundMusicController::musicOn() const {
    return AudioManager::Instance()->MusicStatus;
}

bool BackgroundMusicController::soundOn() const {
    return AudioManager::Instance()->SoundStatus;
}

// ---- status ----

void BackgroundMusicController::onMusicStatusChanged() {
    if (!BackgroundSource) return;
    if (musicOn()) {
        BackgroundSource->play();  // a clip already playing starts again from its beginning
    } else {
        BackgroundSource->stop();
    }
}

engine::Co BackgroundMusicController::startSequence() {
    // Snapshot to compare after the wait: if it holds 0 and a mode is entered one second later,
    // the counter reads 1 and the opening fade is skipped.
    const int begunBefore = changesBegun_;
    co_await engine::waitForSeconds(kStartDelay);
    if (changesBegun_ != begunBefore) {
        // A mode was entered first; its change owns the volume. The source still follows the
        // music status, so that a later return to the menu is not silent.
        if (BackgroundSource && musicOn() && !BackgroundSource->isPlaying()) {
            BackgroundSource->play();
        }
        co_return;
    }
    // Plays or stops the source by the current status. The fade below runs in both cases, so the
    // volume is already up if music is switched on later.
    onMusicStatusChanged();
    fadeVolume(1.0f, kStartFade);
}

// ---- changes ----

engine::Co BackgroundMusicController::ChangeToGamePlayBackgroundMusic() {
    return handOver(engine::Ref<BackgroundMusicController>(this), ChangeKind::GamePlay);
}

void BackgroundMusicController::startGamePlayMusic() {
    startCoroutine(ChangeToGamePlayBackgroundMusic());
}

engine::Co BackgroundMusicController::MainMenuBackgroundMusic() {
    return handOver(engine::Ref<BackgroundMusicController>(this), ChangeKind::MainMenu);
}

// The caller's coroutine only triggers the change and ends at once. changeMusic starts the long
// sequence on the controller itself, so it doesn't depend on the component that started this one.
engine::Co BackgroundMusicController::handOver(engine::Ref<BackgroundMusicController> self,
                                               ChangeKind kind) {
    if (BackgroundMusicController* controller = self.get()) controller->changeMusic(kind);
    co_return;
}

void BackgroundMusicController::changeMusic(ChangeKind kind) {
    // With music off the request is dropped, not queued: the clip, the volume and changesBegun_
    // stay as they are.
    if (!BackgroundSource || !musicOn()) return;
    if (kind == ChangeKind::MainMenu) {
        beginMusicChange(mainMenuMusicChange());
        return;
    }
    // Already in this game music, unless a change still running is taking it away.
    if (GamePlayMusic && BackgroundSource->clip() == GamePlayMusic &&
        !engine().scheduler().isRunning(this, kMusicChange))
        return;
    const auto& modeName = AudioLinks::gameModeName.get();
    beginMusicChange(gamePlayMusicChange(modeName ? modeName() : std::string()));
}

// The old sequence is stopped first so that it can't start another fade, then its fade is killed
// separately, because the tween runs outside the coroutine. The counter must go up for each
// change, as startSequence relies on it.
void BackgroundMusicController::beginMusicChange(engine::Co body) {
    stopCoroutine(kMusicChange);
    stopFade();
    ++changesBegun_;
    startCoroutine(kMusicChange, std::move(body));
}

// The name is taken by value because it is needed again after the wait, when a caller's string
// could be gone.
engine::Co BackgroundMusicController::gamePlayMusicChange(std::string modeName) {
    if (isSilentMode(modeName)) {
        fadeVolume(0.0f, kSilentFade);  // the clip keeps running unheard
        co_return;
    }
    fadeVolume(kDipVolume, kDipFade);
    co_await engine::waitForSeconds(kGameClipChangeAfter);
    // Remembered so that changeMusic can tell that this game music is already on and ignore a
    // repeated request.
    GamePlayMusic = gameMusicFor(modeName);
    playFromStart(GamePlayMusic);
    fadeVolume(1.0f, kGameRise);
}

engine::Co BackgroundMusicController::mainMenuMusicChange() {
    // Also true when the menu returns less than 1.3 seconds after a mode was entered: the game
    // clip has not been set yet, so the volume just climbs back and the tune doesn't restart.
    if (BackgroundSource->clip() == MainMenuMusic) {
        // Back from a silent mode: the menu music ran on unheard.
        fadeVolume(1.0f, kMenuRiseSameClip);
        co_return;
    }
    fadeVolume(kDipVolume, kDipFade);
    co_await engine::waitForSeconds(kMenuClipChangeAfter);
    playFromStart(MainMenuMusic);
    fadeVolume(1.0f, kMenuRise);
}

// The clip is set even when music has been switched off during the wait, so switching it on again
// plays the right one.
void BackgroundMusicController::playFromStart(const Clip& clip) {
    if (!BackgroundSource) return;
    BackgroundSource->setClip(clip);
    if (!musicOn()) return;
    BackgroundSource->setTime(0);
    BackgroundSource->play();
}

// Starts from the volume at this moment, so a fade that interrupts another continues without a
// jump. The old tween is killed first; otherwise both would write the volume.
void BackgroundMusicController::fadeVolume(float to, double seconds) {
    stopFade();
    if (!BackgroundSource) return;
    // The lambdas hold their own reference to the source and not the controller, and test it on
    // each use in case the source goes away mid-fade.
    engine::Ref<engine::AudioSource> source = BackgroundSource;
    auto& fade = engine::Tweens::of(engine()).to<float>(
        [source] { return source ? source->volume() : 0.0f; },
        [source](const float& v) {
            if (source) source->setVolume(v);
        },
        to, seconds);
    fade.setEase(engine::Ease::Linear).setTarget(source.get());
    // Kept so that stopFade can find and kill this fade.
    fade_ = engine::Ref<engine::Tween>(&fade);
}

void BackgroundMusicController::stopFade() {
    if (engine::Tween* running = fade_.get()) running->kill();
    fade_.reset();
}

// ---- the mode table ----

bool BackgroundMusicController::isSilentMode(const std::string& modeName) {
    return modeName == "PianoMode_New" || modeName == "FireWorkMode" || modeName == "RhymesMode" ||
           modeName == "LearnRhymes";
}

// Names are matched exactly: "VideoMode" gives the picture clip, "PhoneMode" the phone clip, and
// an empty or unlisted name the balloon clip.
BackgroundMusicController::Clip BackgroundMusicController::gameMusicFor(
    const std::string& modeName) const {
    if (isSilentMode(modeName)) return nullptr;
    if (modeName == "PictureMode" || modeName == "VideoMode") return GamePlayMusicPictureMode;
    if (modeName == "PhoneMode") return GamePlayPhoneMode;
    return GamePlayMusicBalloonMode;
}

// ---- the toy phone ----

void BackgroundMusicController::StopBackgroundMusicForPhoneMode() {
    // Leaves the clip and MusicStatus alone, so the matching play call can bring the same music
    // back.
    if (BackgroundSource) BackgroundSource->stop();
}

void BackgroundMusicController::PlayBackgroundMusicForPhoneMode() {
    // The isPlaying test keeps a running tune from starting over.
    if (BackgroundSource && musicOn() && !BackgroundSource->isPlaying()) BackgroundSource->play();
}

// ---- clips by name ----

BackgroundMusicController::Clip BackgroundMusicController::GetAssetBundleSound(
    const std::string& SoundName) const {
    const auto& pack = AudioLinks::englishSound.get();
    // An unset link gives a null clip, which PlayClip tests for before playing.
    return pack ? pack(SoundName) : nullptr;
}

BackgroundMusicController::Clip BackgroundMusicController::GetAssetBundleSoundForVoice(
    const std::string& SoundName) const {
    const auto& pack = AudioLinks::objectVoice.get();
    return pack ? pack(SoundName) : nullptr;
}

void BackgroundMusicController::PlayAssetBundleSound(const std::string& SoundName, double Delay) {
    startCoroutine(PlayClip(SoundName, Delay));
}

engine::Co BackgroundMusicController::PlayClip(std::string SoundName, double Delay) {
    // The sound status decides here, not the music status, and it is read only before the wait.
    if (!soundOn()) co_return;
    co_await engine::waitForSeconds(Delay);
    // Looked up after the wait, so a pack that finishes loading during the delay can still supply
    // the clip.
    Clip clip = GetAssetBundleSound(SoundName);
    if (clip && BackgroundSource) BackgroundSource->playOneShot(clip);
}

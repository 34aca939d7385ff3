/*
 * Sequences the narration of each picture, either as plain timed clips or as a scene acted by the
 * lion. Both ways finish in startTVAnim, which asks the shell for the next item and then raises a
 * flag; the picture card waits for that flag and calls back for the next round. In a lion scene
 * each finished animation comes back as an event that advances the step counter. Round counters
 * decide which pictures get the lion, and the item to narrate is read from the shell.
 */
#include "modes/picture/PictureModeRepeatationManager.h"

#include <algorithm>

#include "content/packs/PhotoAssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/profiles/MultiUserController.h"
#include "foundation/screens/CommonAnimationController.h"
#include "modes/picture/Gameplay_PictureMode.h"
#include "shell/GamePlayUI.h"
#include "shell/GameUIController.h"

namespace {

constexpr double kNarrationLead = 1.0;  // before the name
constexpr double kClipTail = 0.5;       // after the name and after the voice
constexpr double kNoVoiceWait = 1.5;    // in place of a missing voice
constexpr double kNoNameWait = 7.0;     // in place of a missing name (and its voice)
constexpr double kRepeatPause = 2.0;    // "RepeatationNumber" other than 1
constexpr double kChangeDelay = 1.0;    // from the narration's end to the change
constexpr double kTvAnimation = 1.0;    // the static shows this long before the flag
constexpr double kSoundTestingGate = 1.0;

// The lion's steps by sequence type (rows) and step (columns); "" is a type's end step.
constexpr const char* kLionSteps[4][6] = {
    {"Side_Step", "Pointing_SS_R", "Idle", "Side_Step_R", "", ""},
    {"Side_Step", "Thinking", "Pointing_SS_R_2", "Idle", "Side_Step_R", ""},
    {"Side_Step", "Pointing_SS_R_2", "Idle", "Side_Step_R", "", ""},
    {"Side_Step", "Thinking", "Pointing_SS_R", "Idle", "Side_Step_R", ""},
};

// The type must be 1 to 4, as it picks the row. For type 1, step 1 is "Pointing_SS_R", step 4 is
// the empty end step, and step 5 gives "Idle" although the table has a column for it.
std::string lionStep(int type, int step) {
    const int end = PictureModeRepeatationManager::endStepOf(type);
    // A step past a type's end (or a negative one) stands still.
    if (step < 0 || step > end) return "Idle";
    return kLionSteps[type - 1][step];
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

GamePlayUI* shell() {
    return GamePlayUI::Instance->get();
}

}  // namespace

void PictureModeRepeatationManager::awake() {
    // The first live instance stays registered; a later one neither replaces it nor destroys
    // itself.
    if (!Instance->get()) Instance = engine::Ref<PictureModeRepeatationManager>(this);
    thisAudioSource = engine::Ref<engine::AudioSource>(engine::AudioSource::findOrAdd(*object()));
    // A gap function that was set beforehand is kept. The default gives 3 or 4, as the upper bound
    // is exclusive.
    if (!nextLionGap) nextLionGap = [this] { return engine().random().range(3, 5); };
    bindSoundTestingButtons();
}

void PictureModeRepeatationManager::onDestroy() {
    // Only the registered instance clears the entry, so the end of a second one leaves the first
    // reachable.
    if (Instance->get() == this) Instance = engine::Ref<PictureModeRepeatationManager>();
    for (const auto& ref : bound_)
        if (engine::Object* o = ref.get())
            if (auto* button = o->getComponent<engine::Button>()) button->onClick.leaveAll(this);
}

void PictureModeRepeatationManager::bindSoundTestingButtons() {
    const std::pair<const char*, bool> kButtons[] = {{"NextButton", true},
                                                     {"PrevoiusButton", false}};
    for (const auto& [name, next] : kButtons) {
        engine::Object* o = object()->find(name);
        engine::Button* button = o ? o->getComponent<engine::Button>() : nullptr;
        if (!button) continue;
        // The listener holds a reference that becomes null with its object, and the press handlers
        // check for null before animating it.
        engine::Ref<engine::Object> target(o);
        button->onClick.join(
            [this, target, next = next] {
                if (next)
                    onNextButtonPressed(target.get());
                else
                    onPrevoiusButtonPressed(target.get());
            },
            this);
        bound_.push_back(target);
    }
}

bool PictureModeRepeatationManager::soundTesting() {
    GameUIController* ui = GameUIController::cached();
    return ui && ui->isAPKforSoundTesting;
}

// A missing audio manager counts as sound off.
bool PictureModeRepeatationManager::soundOn() {
    AudioManager* audio = AudioManager::cached();
    return audio && audio->SoundStatus;
}

// Looks up whatever item the shell currently shows, so it must be called after the card has
// published its draw. Null when the photo manager or the shell is missing.
std::shared_ptr<const engine::AudioClip> PictureModeRepeatationManager::itemClip() {
    PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance();
    GamePlayUI* ui = shell();
    if (!photos || !ui) return nullptr;
    return photos->getAudioFromDownloadAsset(ui->currentScreenItem, ui->currentScreenBundle);
}

std::shared_ptr<const engine::AudioClip> PictureModeRepeatationManager::itemVoice() {
    PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance();
    GamePlayUI* ui = shell();
    if (!photos || !ui) return nullptr;
    // The voice is kept in the item's own bundle, under the item's name with "_Voice" added.
    return photos->getAudioVoiceFromDownloadAsset(ui->currentScreenItem + "_Voice",
                                                  ui->currentScreenBundle);
}

// Types 2 and 4 have five animations and end at step 5; the others have four and end at step 4.
// This must agree with the empty entries in the step table.
int PictureModeRepeatationManager::endStepOf(int type) {
    return type == 2 || type == 4 ? 5 : 4;
}

std::string PictureModeRepeatationManager::RepetationOneLion(int i) {
    return lionStep(1, i);
}
std::string PictureModeRepeatationManager::RepetationTwoLion(int i) {
    return lionStep(2, i);
}
std::string PictureModeRepeatationManager::RepetationThreeLion(int i) {
    return lionStep(3, i);
}
std::string PictureModeRepeatationManager::RepetationFourLion(int i) {
    return lionStep(4, i);
}

void PictureModeRepeatationManager::onPlayButtonStartSpineAnimation() {
    // An empty picture card has nothing to narrate or change to.
    if (!isVideoMode && Gameplay_PictureMode::isPlayListEmpty()) return;
    MultiUserController* profiles = MultiUserController::cached();
    // Without profiles the value is 1, which means no extra pause after a narration.
    currentRepeatationType = profiles ? profiles->GetCurrentChildValueInt("RepeatationNumber") : 1;
    // Equal counters make the very first picture a lion scene, and type 0 is raised to 1 as that
    // scene begins.
    currentRepeatationOptionNumber = 1;
    LionAnimationCount = 1;
    LionAnimationRepeatationType = 0;
    startNormalAnimation();
}

void PictureModeRepeatationManager::onNextButtonStartSpineAnimation() {
    // Lowered before the new round, so that the next change waits for its own television animation
    // and not for the last one's flag.
    if (GamePlayUI* ui = shell()) ui->isTvAnimationOver = false;
    ++currentRepeatationOptionNumber;
    startNormalAnimation();
}

void PictureModeRepeatationManager::startNormalAnimation() {
    isLionAnimation = false;
    CurrentOperationId = 0;
    // With a gap of 3, the first round is a lion scene and resets the option number to 0; the next
    // two rounds reach 1 and 2 and are plain, and the one after reaches 3 and brings the lion
    // back. The type steps through 1, 2, 3, 4 and back to 1.
    if (currentRepeatationOptionNumber == LionAnimationCount) {
        isLionAnimation = true;
        LionAnimationCount = nextLionGap();
        currentRepeatationOptionNumber = 0;
        LionAnimationRepeatationType =
            LionAnimationRepeatationType + 1 > 4 ? 1 : LionAnimationRepeatationType + 1;
    }
    // Overrides only the choice for this round; the counters above have already moved on.
    if (isVideoMode) isLionAnimation = false;
    // Without sound (or while testing the sounds) the lion stays away for the whole mode.
    if (!soundOn() || soundTesting()) {
        isLionAnimation = false;
        if (engine::Object* lion = LeftSideObject.get()) lion->setActive(false);
    }
    CalledNextAnimation(0);
}

// Either starts the plain narration, which runs through on its own, or plays one step of the
// lion's scene. In the second case the lion's report calls this again with the next index until
// the end step is reached.
void PictureModeRepeatationManager::CalledNextAnimation(int displayObjectIndex) {
    if (!isLionAnimation) {
        startCoroutine(kAnimationWithSounds, AnimationWithSounds());
        return;
    }
    const int type = LionAnimationRepeatationType;
    // The clamp keeps the table lookup in range even for a type outside 1 to 4, such as the
    // initial 0.
    const std::string name = lionStep(std::clamp(type, 1, 4), displayObjectIndex);
    // The end step has an empty name: it starts the change to the next picture, and the return
    // below keeps it from being sent to the lion.
    if (displayObjectIndex == endStepOf(type) && !isVideoMode) startCoroutine(startTVAnim(1));
    if (name.empty()) return;
    engine::Object* lion = LeftSideObject.get();
    if (!lion) return;
    // Must go out before the animation name: it resets the lion's completion flags, which have to
    // be right when the new animation ends.
    lion->sendMessage("ValueInEveryAnimationForLion",
                      std::to_string(type) + ";" + std::to_string(displayObjectIndex));
    lion->sendMessage("SpineAnimation", trimmed(name));
}

engine::Co PictureModeRepeatationManager::AnimationWithSounds() {
    co_await engine::waitForSeconds(kNarrationLead);
    if (auto clip = itemClip()) {
        // Returns as soon as playback has begun, which is why the clip's length is waited out
        // separately below.
        co_await playSound(clip, 0);
        auto voice = itemVoice();
        // The waits follow the clips' lengths also while the sound is off: the pace stays.
        co_await engine::waitForSeconds(clip->length() + kClipTail);
        if (voice) {
            co_await playSound(voice, 0);
            co_await engine::waitForSeconds(voice->length() + kClipTail);
        } else {
            co_await engine::waitForSeconds(kNoVoiceWait);
        }
    } else {
        co_await engine::waitForSeconds(kNoNameWait);
    }
    // A name of 1.2 s and a voice of 2 s take 1 + 1.7 + 2.5 = 5.2 s in all; this adds 2 s more for
    // a setting other than 1.
    if (currentRepeatationType != 1) co_await engine::waitForSeconds(kRepeatPause);
    // While testing sounds the buttons start the change, and in video mode the narration does not
    // start one.
    if (!soundTesting() && !isVideoMode) startCoroutine(startTVAnim(kChangeDelay));
}

// Moves the shell to the next item and raises the flag that the change is over. In picture mode
// the delay comes first and the static then shows for a second; video mode ignores the delay and
// does both at once.
engine::Co PictureModeRepeatationManager::startTVAnim(double delay) {
    if (isVideoMode) {
        if (GamePlayUI* ui = shell()) ui->PictureOrVideoModeNextButton();
        if (GamePlayUI* ui = shell()) ui->isTvAnimationOver = true;
        co_await engine::nextFrame();
        co_return;
    }
    co_await engine::waitForSeconds(delay);
    // The shell is looked up anew after each wait, since it may have gone in the meantime.
    if (GamePlayUI* ui = shell()) ui->PictureOrVideoModeNextButton();
    co_await engine::waitForSeconds(kTvAnimation);
    // The card's change sequence is waiting for this flag and will not start the next narration
    // before it.
    if (GamePlayUI* ui = shell()) ui->isTvAnimationOver = true;
    co_await engine::nextFrame();
}

void PictureModeRepeatationManager::StartNextVideoAnimation() {
    startCoroutine(startTVAnim(1));
}

// Both names are ignored: any report advances the scene by one step, so the lion must report each
// step once.
void PictureModeRepeatationManager::SpineAnimationCompletedEvent(
    const std::string& /*ObjectName*/, const std::string& /*SpineAnimationName*/) {
    ++CurrentOperationId;
    CalledNextAnimation(CurrentOperationId);
}

engine::Co PictureModeRepeatationManager::playSound(std::shared_ptr<const engine::AudioClip> Clip,
                                                    double delay) {
    return playOnce(thisAudioSource, std::move(Clip), delay, true);
}

// Ends when playback starts, not when the clip is over, so callers wait out the length themselves.
// With `followSound` set and the sound off it leaves the source untouched.
engine::Co PictureModeRepeatationManager::playOnce(engine::Ref<engine::AudioSource> source,
                                                   std::shared_ptr<const engine::AudioClip> clip,
                                                   double delay, bool followSound) {
    if (followSound && !soundOn()) co_return;
    if (!source) co_return;
    // Drops the previous clip at once, so the source does not hold it during the delay.
    source->setClip(nullptr);
    if (delay > 0) co_await engine::waitForSeconds(delay);
    // Checked again because the source may have been destroyed during the delay.
    if (!source) co_return;
    source->setClip(std::move(clip));
    source->play();
}

void PictureModeRepeatationManager::onNextButtonPressed(engine::Object* thisTransform) {
    if (!InputController::canInput()) return;
    // Closes input for a second, so quick repeated taps move the index only once.
    InputController::Instance()->DisableInputForDelay(kSoundTestingGate);
    if (thisTransform)
        CommonAnimationController::Instance()->Object_Scale_Animation(thisTransform, 0);
    // May run past the end of the list; the card wraps the index when it draws.
    if (GameUIController* ui = GameUIController::cached()) ++ui->CurrentIndexForSounds;
    CommonChangesForSounds();
}

void PictureModeRepeatationManager::onPrevoiusButtonPressed(engine::Object* thisTransform) {
    if (!InputController::canInput()) return;
    InputController::Instance()->DisableInputForDelay(kSoundTestingGate);
    if (thisTransform)
        CommonAnimationController::Instance()->Object_Scale_Animation(thisTransform, 0);
    // May fall to -1, which the card turns into the last picture.
    if (GameUIController* ui = GameUIController::cached()) --ui->CurrentIndexForSounds;
    CommonChangesForSounds();
}

void PictureModeRepeatationManager::CommonChangesForSounds() {
    // The narration sequence and the clip it is playing are both stopped, because the old item's
    // voice would otherwise carry on into the next picture.
    stopCoroutine(kAnimationWithSounds);
    if (engine::AudioSource* source = thisAudioSource.get()) source->stop();
    startCoroutine(startTVAnim(1));
}

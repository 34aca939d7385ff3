/*
 * Acts out the rabbit's part in picture mode, one step at a time. A message resets three flags and
 * picks a step; the step may adjust the flags and start routines that move the rabbit and speak.
 * The flags then decide what ends the step: the skeleton's animation finishing, a routine's speech
 * finishing, or nothing, with the idle animation replayed meanwhile. Routines started with `run`
 * go on side by side, while those awaited follow one another. The closing steps ask the shell for
 * the next picture first and set its `isTvAnimationOver` 1.5 s later.
 */
#include "modes/picture/RabbitPictureModeSpineAnimation.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "foundation/audio/BackgroundMusicController.h"
#include "modes/picture/PictureModeRepeatationManager.h"
#include "shell/GamePlayUI.h"

namespace {

constexpr float kRestY = 10;
// Horizontal distance that takes the rabbit out of view. Entrances start from +800, on the right,
// and the skateboard exit runs to -800, on the left.
constexpr float kOffStage = 800;

// The message's numbers joined by ";"; a part that does not read is 0.
std::vector<int> numbers(std::string_view parameters) {
    std::vector<int> out;
    for (const std::string& part : engine::parse::splitList(parameters, ';')) {
        auto n = engine::parse::toInt(part);
        // Pushing 0 instead of skipping the part keeps the later numbers in their places: "2;x;9"
        // gives 2, 0, 9, which the step table then ignores because option 0 is out of range.
        out.push_back(n ? *n : 0);
    }
    return out;
}

// Without a music controller the result is null, which `speakAndWait` turns into a fixed pause, so
// a sequence still moves on.
RabbitPictureModeSpineAnimation::Clip english(const std::string& name) {
    BackgroundMusicController* music = BackgroundMusicController::cached();
    return music ? music->GetAssetBundleSound(name) : nullptr;
}

RabbitPictureModeSpineAnimation::Clip objectVoice(const std::string& name) {
    BackgroundMusicController* music = BackgroundMusicController::cached();
    return music ? music->GetAssetBundleSoundForVoice(name) : nullptr;
}

std::string screenItem() {
    GamePlayUI* shell = GamePlayUI::Instance->get();
    return shell ? shell->currentScreenItem : std::string();
}

void requestNextPicture() {
    if (GamePlayUI* shell = GamePlayUI::Instance->get()) shell->PictureOrVideoModeNextButton();
}

void tvAnimationOver() {
    if (GamePlayUI* shell = GamePlayUI::Instance->get()) shell->isTvAnimationOver = true;
}

}  // namespace

void RabbitPictureModeSpineAnimation::awake() {
    onMessage("ValueInEveryAnimationForLion",
              [this](std::string_view arg) { ValueInEveryAnimationForLion(arg); });
    onMessage("ValueInEveryAnimation",
              [this](std::string_view arg) { ValueInEveryAnimation(arg); });
    onMessage("SpineAnimation", [this](std::string_view arg) { SpineAnimation(std::string(arg)); });
    if (!RabbitSpineSkeletonGraphics.get())
        RabbitSpineSkeletonGraphics = object()->getComponent<engine::SkeletonAnimation>();
}

void RabbitPictureModeSpineAnimation::start() {
    if (!thisRectTransform.get()) thisRectTransform = engine::Ref<engine::Object>(object());
    if (!thisMeshRenderer.get()) thisMeshRenderer = object()->getComponent<engine::Canvas>();
    thisAudioSource = engine::Ref<engine::AudioSource>(engine::AudioSource::findOrAdd(*object()));
    // The handler captures `this` and is joined under `this` as its key; `onDestroy` uses the same
    // key to take it off again, so the skeleton can't call a rabbit that is gone.
    if (engine::SkeletonAnimation* skeleton = RabbitSpineSkeletonGraphics.get())
        skeleton->animationState().onComplete.join(
            [this](engine::TrackEntry& e) { RabbitSpineSkeletonCompleteState(e); }, this);
    // These three phrases are fetched once and kept, while item names, item voices and the
    // questions are looked up each time they are spoken.
    Hi_rabbit = english("Hi_rabbit");
    itsan_rabbit = english("its an_rabbit");
    itsa_rabbit = english("its a_rabbit");
}

void RabbitPictureModeSpineAnimation::onDestroy() {
    if (engine::SkeletonAnimation* skeleton = RabbitSpineSkeletonGraphics.get())
        skeleton->animationState().onComplete.leaveAll(this);
}

// ---- messages ----

void RabbitPictureModeSpineAnimation::ValueInEveryAnimationForLion(std::string_view parameters) {
    const std::vector<int> n = numbers(parameters);
    const int type = n.empty() ? 0 : n[0];
    // Every message starts from the same state: the animation's end reports, idle is off and
    // speech does not report. The cases below only change what differs, so a type without a case,
    // such as 2, runs no routine but still reports when its animation completes.
    isDoOperationOnCompleteStatus = true;
    isCalledIdle = false;
    isDoOperationOnSoundComplete = false;
    engine::Log::info("current OBject Id :; " + std::to_string(type));
    switch (type) {
        case 1:
            idleFlags();
            run(rabbitEnterGameplay(0));
            break;
        case 3:
            speechFlags();
            run(rabbitAnsweredQuestion(true));
            break;
        case 4:
            run(rabbitKickAndGoOutSideGame());
            break;
        default:
            break;
    }
}

void RabbitPictureModeSpineAnimation::ValueInEveryAnimation(std::string_view parameters) {
    std::vector<int> n = numbers(parameters);
    // Pads a short message with zeros and drops anything past the third number, so the three reads
    // below are always in range.
    n.resize(3, 0);
    // The flags are reset before the range check, so even a message with an unknown repeat or
    // option changes how the next animation end is handled.
    isDoOperationOnCompleteStatus = true;
    isCalledIdle = false;
    isDoOperationOnSoundComplete = false;
    using Handler = void (RabbitPictureModeSpineAnimation::*)(int);
    // Indexed by repeat and option, each less one. "2;1;9" picks row 1, column 0, which is
    // `RepeatTwoOptionOne`, and calls it with step 9: the rabbit says hello.
    static constexpr Handler kHandlers[3][3] = {
        {&RabbitPictureModeSpineAnimation::RepeatOneOptionOne,
         &RabbitPictureModeSpineAnimation::RepeatOneOptionTwo,
         &RabbitPictureModeSpineAnimation::RepeatOneOptionThree},
        {&RabbitPictureModeSpineAnimation::RepeatTwoOptionOne,
         &RabbitPictureModeSpineAnimation::RepeatTwoOptionTwo,
         &RabbitPictureModeSpineAnimation::RepeatTwoOptionThree},
        {&RabbitPictureModeSpineAnimation::RepeatThreeOptionOne,
         &RabbitPictureModeSpineAnimation::RepeatThreeOptionTwo,
         &RabbitPictureModeSpineAnimation::RepeatThreeOptionThree},
    };
    const int r = n[0], o = n[1];
    if (r < 1 || r > 3 || o < 1 || o > 3) return;
    (this->*kHandlers[r - 1][o - 1])(n[2]);
}

// Plays the named animation once on track 0. It leaves the three step flags alone, so what happens
// at the animation's end depends on their values at that moment.
void RabbitPictureModeSpineAnimation::SpineAnimation(const std::string& animationName) {
    isCalledOtherAnimation = false;
    engine::SkeletonAnimation* skeleton = RabbitSpineSkeletonGraphics.get();
    if (!skeleton) return;
    skeleton->animationState().clearTracks();
    skeleton->animationState().setAnimation(0, animationName, false);
}

void RabbitPictureModeSpineAnimation::NormalIdle() {
    engine::SkeletonAnimation* skeleton = RabbitSpineSkeletonGraphics.get();
    if (!skeleton) return;
    skeleton->animationState().clearTracks();
    // Played without looping; the repetition comes from the completion handler, which calls this
    // again for as long as `isCalledIdle` holds and completion is not being reported. A message
    // that resets the flags therefore ends the idling.
    skeleton->animationState().setAnimation(0, "Idle", false);
}

void RabbitPictureModeSpineAnimation::RabbitSpineSkeletonCompleteState(
    engine::TrackEntry& trackEntry) {
    // Reporting wins over idling: with both flags set the sequencer is told and "Idle" is not
    // started. With neither set the end of the animation has no effect.
    if (isDoOperationOnCompleteStatus && !isCalledOtherAnimation) {
        if (auto* sequencer = PictureModeRepeatationManager::Instance->get())
            sequencer->SpineAnimationCompletedEvent("RightSideObject", trackEntry.animationName());
    } else if (isCalledIdle) {
        NormalIdle();
    }
}

// ---- the step table ----

void RabbitPictureModeSpineAnimation::speechFlags() {
    isDoOperationOnSoundComplete = true;
    isDoOperationOnCompleteStatus = false;
    isCalledIdle = true;
}

void RabbitPictureModeSpineAnimation::soundFlags() {
    isDoOperationOnSoundComplete = true;
    isDoOperationOnCompleteStatus = false;
}

// Leaves `isDoOperationOnSoundComplete` as it is, relying on the message handler having just
// cleared it.
void RabbitPictureModeSpineAnimation::idleFlags() {
    isDoOperationOnCompleteStatus = false;
    isCalledIdle = true;
}

// In this and the other step handlers the comma joins the flag change and the `run` into one
// statement, so both depend on the `if`. Steps that match no line keep the flags the message set,
// and the animation's end reports them.
void RabbitPictureModeSpineAnimation::RepeatOneOptionOne(int s) {
    if (s == 3) run(rabbitEnterGameplay(0));
    if (s == 4) speechFlags(), run(rabbitAnsweredQuestion(true));
    if (s == 5) run(rabbitKickAndGoOutSideGame());
}

void RabbitPictureModeSpineAnimation::RepeatOneOptionTwo(int s) {
    // Put off stage first so that the jump slides in from the right edge, wherever the rabbit was
    // left before.
    if (s == 5) place(kOffStage, kRestY), run(RabbitEnterWithJump());
    if (s == 6) speechFlags(), run(rabbitAnsweredQuestion(true));
    if (s == 7) setOrder(4), run(callRabbitJump(1));
    // Steps 8 to 10 become jumps 2 to 4, continuing from jump 1 in step 7; step 8 gives jump 2,
    // which lands at x = -150.
    if (s >= 8 && s <= 10) run(callRabbitJump(s - 6));
}

void RabbitPictureModeSpineAnimation::RepeatOneOptionThree(int s) {
    if (s == 5) soundFlags(), run(SketboardEntry());
    // Both routines run together: the skate across lasts 1.5 s, the next picture is requested as
    // it ends, and the television is marked as over at 3 s.
    if (s == 6) run(SketboardLoop()), run(startTVAnim(1.5));
}

void RabbitPictureModeSpineAnimation::RepeatTwoOptionOne(int s) {
    if (s == 5) run(rabbitEnterGameplay(0));
    if (s == 6) speechFlags(), run(rabbitAnsweredQuestion(true));
    if (s == 7) run(playSound(Rabbit_Go, 0.5));
    if (s == 9) speechFlags(), run(rabbitHiAndEnter());
    if (s == 11) speechFlags(), run(rabbitAnsweredQuestion(false));
    if (s == 12) idleFlags();
    // Idle was already cleared by the message, so with completion off too, the animation's end
    // neither reports nor starts "Idle".
    if (s == 13) isDoOperationOnCompleteStatus = false, run(playSound(Rabbit_Go, 3.2));
}

void RabbitPictureModeSpineAnimation::RepeatTwoOptionTwo(int s) {
    if (s == 5) soundFlags(), run(rabbitAnsweredQuestionOnRightCorner());
    if (s == 9) speechFlags(), run(rabbitHiAndEnter());
    if (s == 10) speechFlags(), run(rabbitAnsweredQuestion(true));
    // The two overlap: the next picture is requested at 1 s, while the hop out, 0.3 s of waiting
    // and 0.76 s of sliding, is just finishing.
    if (s == 11) run(startTVAnim(1)), run(callRabbitJump(-1));
}

void RabbitPictureModeSpineAnimation::RepeatTwoOptionThree(int s) {
    if (s == 5) soundFlags(), run(SketboardEntry());
    if (s == 6) run(SketboardLoop());
    if (s == 9) run(rabbitEnterGameplay(0));
    if (s == 10) speechFlags(), run(rabbitAnsweredQuestion(true));
    if (s == 11) run(rabbitKickAndGoOutSideGame());
}

void RabbitPictureModeSpineAnimation::RepeatThreeOptionOne(int s) {
    if (s == 5) setOrder(3), run(rabbitEnterGameplay(0));
    if (s == 6 || s == 13) speechFlags(), run(rabbitAnsweredQuestion(true));
    // The order is lowered to 1 before the move behind the television and raised to 3 again in
    // step 19, before the rabbit answers.
    if (s == 7) setOrder(1), run(rabbitbehindTv(0));
    if (s == 9) idleFlags(), run(rabbitEnterGameplay(1));
    if (s == 14 || s == 17) setOrder(1), run(rabbitbehindTv(1));
    if (s == 19) setOrder(3), speechFlags(), run(rabbitAnsweredQuestion(true));
    if (s == 20) run(rabbitKickAndGoOutSideGame());
}

void RabbitPictureModeSpineAnimation::RepeatThreeOptionTwo(int s) {
    if (s == 4) run(RabbitEnterWithJump());
    if (s == 5 || s == 11) speechFlags(), run(rabbitAnsweredQuestion(true));
    if (s == 6) run(playSound(Rabbit_Go, 0.3));
    if (s == 10) setOrder(3), speechFlags(), run(rabbitHiAndEnter());
    if (s == 13) setOrder(4), run(callRabbitJump(1));
    // Steps 14 to 16 become jumps 2 to 4, following jump 1 in step 13.
    if (s >= 14 && s <= 16) run(callRabbitJump(s - 12));
    if (s == 19) run(rabbitEnterGameplay(0));
    if (s == 20) speechFlags(), run(rabbitAnsweredQuestion(false));
    if (s == 21) idleFlags();
    if (s == 22) run(playSound(Rabbit_Go, 3.2));
}

void RabbitPictureModeSpineAnimation::RepeatThreeOptionThree(int s) {
    if (s == 5) soundFlags(), run(SketboardEntry());
    if (s == 6) run(SketboardLoop());
    if (s == 9) soundFlags(), run(rabbitAnsweredQuestionOnRightCorner());
    if (s == 12) soundFlags(), run(rabbitEnterOnleftCorner());
    if (s == 13) run(playSound(Rabbit_Jump_In, 1));
    if (s == 14) soundFlags(), run(rabbitAnsweredQuestion(false));
    if (s == 15) isDoOperationOnCompleteStatus = false;
    if (s == 16) run(rabbitKickAndGoInSideBoard());
}

// ---- helpers ----

void RabbitPictureModeSpineAnimation::run(engine::Co routine) {
    startCoroutine(std::move(routine));
}

void RabbitPictureModeSpineAnimation::setOrder(int order) {
    if (engine::Canvas* canvas = thisMeshRenderer.get()) canvas->sortingOrder = order;
}

void RabbitPictureModeSpineAnimation::place(float x, float y) {
    if (engine::Object* rect = thisRectTransform.get()) rect->transform().anchoredPosition = {x, y};
}

// Only starts the movement and returns at once; y is untouched. A routine that needs the rabbit to
// have arrived must wait at least `seconds` itself.
void RabbitPictureModeSpineAnimation::slideTo(float x, double seconds) {
    if (engine::Object* rect = thisRectTransform.get()) engine::doAnchorPosX(*rect, x, seconds);
}

void RabbitPictureModeSpineAnimation::reportIfSound() {
    // The flag is read when the routine ends, not when it starts, so a message that arrives during
    // the speech and clears the flag also silences this report.
    if (!isDoOperationOnSoundComplete) return;
    if (auto* sequencer = PictureModeRepeatationManager::Instance->get())
        sequencer->SpineAnimationCompletedEvent("RightSideObject", "");
}

engine::Co RabbitPictureModeSpineAnimation::speakAndWait(Clip clip, double tail) {
    if (!clip) {
        co_await engine::waitForSeconds(kMissingClipWait);
        co_return;
    }
    // The length is read before the clip is moved into `playSound`, because the moved-from pointer
    // is null. The wait then covers the speech: a 1.2 s clip with a tail of 0.5 takes 1.7 s. A
    // missing clip takes its fixed pause with no tail added.
    const double length = clip->length();
    co_await playSound(std::move(clip), 0);
    co_await engine::waitForSeconds(length + tail);
}

bool RabbitPictureModeSpineAnimation::CheckForVowel(const std::string& ItemName) {
    if (ItemName.empty()) return false;
    // Kept as a `std::string` so that `std::find` compares text with the `const char*` entries,
    // not addresses. The choice goes by the first letter, in either case, not by sound: "Apple"
    // gets "its an" and "Hour" gets "its a".
    const std::string first = ItemName.substr(0, 1);
    const auto& vowels = PictureModeRepeatationManager::arryVowel;
    return std::find(vowels.begin(), vowels.end(), first) != vowels.end();
}

// ---- routines ----

engine::Co RabbitPictureModeSpineAnimation::playSound(Clip clip, double delay) {
    // The rabbit speaks whatever the sound setting.
    return PictureModeRepeatationManager::playOnce(thisAudioSource, std::move(clip), delay, false);
}

engine::Co RabbitPictureModeSpineAnimation::RabbitReverseSound(double Delay) {
    co_await playSound(Rabbit_Go, Delay);
}

// Direction 0 slides in to the right side with the skid sound running alongside; direction 1
// simply appears on the left. Neither reports by itself, so the step's flags must let the
// animation's end do it where a report is wanted.
engine::Co RabbitPictureModeSpineAnimation::rabbitEnterGameplay(int direction) {
    if (direction == 0) {
        slideTo(430, 0.1);
        run(playSound(Rabbit_Skid_Before, 0.15));
    } else if (direction == 1) {
        place(-440, kRestY);
    }
    co_await engine::waitForSeconds(0.5);
}

engine::Co RabbitPictureModeSpineAnimation::RabbitEnterWithJump() {
    co_await engine::waitForSeconds(0.2);
    run(playSound(Rabbit_Jump_In, 0.5));
    slideTo(440, 0.5);
}

engine::Co RabbitPictureModeSpineAnimation::rabbitHiAndEnter() {
    co_await engine::waitForSeconds(0.5);
    place(440, kRestY);
    co_await speakAndWait(Hi_rabbit, 0.5);
    // Returns without waiting for the jump sound's length; the fixed 0.5 s below is the only gap
    // before the report.
    co_await playSound(Rabbit_Jump_In, 0);
    co_await engine::waitForSeconds(0.5);
    reportIfSound();
}

engine::Co RabbitPictureModeSpineAnimation::rabbitEnterOnleftCorner() {
    co_await engine::waitForSeconds(0.2);
    place(-440, kRestY);
    setOrder(1);
    co_await speakAndWait(Hi_rabbit, 1);
    reportIfSound();
}

engine::Co RabbitPictureModeSpineAnimation::rabbitAnsweredQuestion(bool isRabbitAnswerd) {
    if (!isRabbitAnswerd) {
        co_await speakAndWait(
            english("What is This_rabbit_" + std::to_string(RabbitWhatsThisCounter)), 1);
        // Alternates the two question clips: 1, 2, 1, and so on. It advances even when the clip
        // was missing.
        RabbitWhatsThisCounter = RabbitWhatsThisCounter == 2 ? 1 : RabbitWhatsThisCounter + 1;
    } else {
        // Copied before the first wait so that the article, the name and the voice all belong to
        // the same picture, even if the shell changes its current item meanwhile.
        const std::string item = screenItem();
        co_await speakAndWait(CheckForVowel(item) ? itsan_rabbit : itsa_rabbit, 0.1);
        co_await speakAndWait(english(item), 0.1);
        co_await speakAndWait(objectVoice(item + "_Voice"), 0.5);
    }
    reportIfSound();
}

engine::Co RabbitPictureModeSpineAnimation::rabbitAnsweredQuestionOnRightCorner() {
    co_await engine::waitForSeconds(0.2);
    place(440, kRestY);
    setOrder(3);
    const std::string item = screenItem();
    co_await speakAndWait(CheckForVowel(item) ? itsan_rabbit : itsa_rabbit, 0.1);
    co_await speakAndWait(english(item), 0.1);
    // The rabbit leaves the screen before the voice clip, which is heard with nobody in view; the
    // report still waits for it to end.
    place(kOffStage, kRestY);
    co_await speakAndWait(objectVoice(item + "_Voice"), 0.5);
    reportIfSound();
}

engine::Co RabbitPictureModeSpineAnimation::callRabbitJump(int JumpNo) {
    static constexpr float kJumpX[] = {150, -150, -500, -850};
    // Jumps 1 to 4 hop leftwards across the screen and -1 hops out to the right; other numbers do
    // nothing.
    if (JumpNo >= 1 && JumpNo <= 4) {
        co_await engine::waitForSeconds(0.3);
        co_await playSound(Rabbit_Jump_Tran, 0);
        slideTo(kJumpX[JumpNo - 1], 0.76);
        // Slightly longer than the 0.76 s slide, so the slide is over before jump 4 is put back at
        // the right edge; a slide still running would go on writing x over the new position.
        co_await engine::waitForSeconds(0.79);
        if (JumpNo == 4) place(kOffStage, kRestY);
    } else if (JumpNo == -1) {
        co_await engine::waitForSeconds(0.3);
        co_await playSound(Rabbit_Jump_Out, 0);
        slideTo(kOffStage, 0.76);
    }
}

engine::Co RabbitPictureModeSpineAnimation::SketboardEntry() {
    slideTo(450, 0.5);
    run(playSound(Rabbit_Skid_Before, 0.15));
    co_await engine::waitForSeconds(2);
    // The answer reports when its speech is over, so this routine must not report as well, or the
    // step would be counted twice.
    co_await rabbitAnsweredQuestion(true);
}

engine::Co RabbitPictureModeSpineAnimation::SketboardLoop() {
    setOrder(4);
    run(playSound(Rabbit_Skid_After, 0.15));
    if (engine::Object* rect = thisRectTransform.get()) {
        // The callback holds a `Ref` and tests it, since the rabbit's object may be destroyed
        // during the 1.5 s slide. At the end the rabbit jumps from the left edge to the right one,
        // ready for its next entrance.
        engine::Ref<engine::Object> ref(rect);
        engine::doAnchorPosX(*rect, -kOffStage, 1.5)
            .setEase(engine::Ease::Linear)
            .onComplete([ref] {
                if (ref) ref->transform().anchoredPosition = {kOffStage, kRestY};
            });
    }
    // Nothing is awaited here; this statement is what makes the function a coroutine.
    co_return;
}

engine::Co RabbitPictureModeSpineAnimation::rabbitbehindTv(int direction) {
    engine::Object* rect = thisRectTransform.get();
    if (direction == 0) {
        co_await engine::waitForSeconds(0.5);
        // Fetched again after the wait because the object may have gone in the meantime. The scale
        // of -1 mirrors the rabbit while it peeps out on the left, and direction 1 turns it back
        // with +1.
        if ((rect = thisRectTransform.get())) engine::doScaleX(*rect, -1, 0.1);
        place(-510, 80);
    } else if (direction == 1) {
        co_await engine::waitForSeconds(0.45);
        if ((rect = thisRectTransform.get())) engine::doScaleX(*rect, 1, 0.1);
        place(425, kRestY);
        co_await engine::waitForSeconds(1);
    }
}

// Shared by both kick endings. The sound starts at 0.9 s, the particle and the television's hit at
// 1 s; at 1.5 s the particle goes off and the next picture is requested, and the routine returns
// at 3 s. The callers mark the television as over only then. References are fetched anew after
// each wait, as their objects may be destroyed while it lasts.
engine::Co RabbitPictureModeSpineAnimation::kick(float particleX, bool slideOut) {
    engine::Object* particle = RabbitKickParticle.get();
    if (particle) particle->transform().anchoredPosition = {particleX, 20};
    run(playSound(Rabbit_Kick, 0.9));
    co_await engine::waitForSeconds(1);
    if ((particle = RabbitKickParticle.get())) particle->setActive(true);
    if (engine::Animator* tv = TVHitAnim.get())
        if (tv->isActiveAndEnabled()) tv->setTrigger("TvHit");
    co_await engine::waitForSeconds(0.5);
    if ((particle = RabbitKickParticle.get())) particle->setActive(false);
    if (slideOut) slideTo(kOffStage, 0.5);
    requestNextPicture();
    co_await engine::waitForSeconds(1.5);
}

engine::Co RabbitPictureModeSpineAnimation::rabbitKickAndGoInSideBoard() {
    co_await kick(180, false);
    tvAnimationOver();
    // This ending does not slide out, so the rabbit stays where it kicked until the 3 s are over
    // and is then moved off stage in one go.
    place(kOffStage, kRestY);
}

engine::Co RabbitPictureModeSpineAnimation::rabbitKickAndGoOutSideGame() {
    co_await kick(-10, true);
    setOrder(3);
    tvAnimationOver();
}

// Changes the picture without a kick, keeping the same 1.5 s between the request and the flag.
// With a delay of 1 the request comes at 1 s and the flag at 2.5 s.
engine::Co RabbitPictureModeSpineAnimation::startTVAnim(double delay) {
    co_await engine::waitForSeconds(delay);
    requestNextPicture();
    co_await engine::waitForSeconds(1.5);
    tvAnimationOver();
}

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
class Canvas;
class Object;
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

// The rabbit presenter: hops, jumps or skates in, says hello, asks what the picture is,
// answers "it's a" or "it's an" with the picture's name and voice, hides behind the television
// and kicks it for the next picture. It understands the sequencer's step message
// "ValueInEveryAnimationForLion" (only the type is read), its own "ValueInEveryAnimation"
// (repeat;option;step) and "SpineAnimation", and reports each finished step to the sequencer as
// "RightSideObject". Unlike the lion it speaks whatever the sound setting; a clip that is
// missing takes 0.5 s.
class RabbitPictureModeSpineAnimation : public engine::Component {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    static constexpr double kMissingClipWait = 0.5;

    engine::Ref<engine::SkeletonAnimation> RabbitSpineSkeletonGraphics;
    engine::Ref<engine::Object> thisRectTransform;
    // Its drawing order puts the rabbit in front of or behind the television.
    engine::Ref<engine::Canvas> thisMeshRenderer;
    engine::Ref<engine::AudioSource> thisAudioSource;
    bool isDoOperationOnCompleteStatus = true;
    bool isCalledIdle = false;
    bool isDoOperationOnSoundComplete = false;
    bool isCalledOtherAnimation = false;
    int RabbitWhatsThisCounter = 1;
    engine::Ref<engine::Animator> TVHitAnim;
    engine::Ref<engine::Object> RabbitKickParticle;
    Clip Hi_rabbit, itsan_rabbit, itsa_rabbit;
    Clip Rabbit_Jump_In, Rabbit_Skid_Before, Rabbit_Skid_After, Rabbit_Jump_Tran, Rabbit_Kick,
        Rabbit_Jump_Out, Rabbit_Go;

    void ValueInEveryAnimationForLion(std::string_view parameters);
    void ValueInEveryAnimation(std::string_view parameters);
    void SpineAnimation(const std::string& animationName);
    void RabbitSpineSkeletonCompleteState(engine::TrackEntry& trackEntry);
    void NormalIdle();

    void RepeatOneOptionOne(int ObjectId);
    void RepeatOneOptionTwo(int ObjectId);
    void RepeatOneOptionThree(int ObjectId);
    void RepeatTwoOptionOne(int ObjectId);
    void RepeatTwoOptionTwo(int ObjectId);
    void RepeatTwoOptionThree(int ObjectId);
    void RepeatThreeOptionOne(int ObjectId);
    void RepeatThreeOptionTwo(int ObjectId);
    void RepeatThreeOptionThree(int ObjectId);

    engine::Co rabbitEnterGameplay(int direction);
    engine::Co RabbitEnterWithJump();
    engine::Co rabbitHiAndEnter();
    engine::Co rabbitEnterOnleftCorner();
    engine::Co rabbitAnsweredQuestion(bool isRabbitAnswerd);
    engine::Co rabbitAnsweredQuestionOnRightCorner();
    engine::Co callRabbitJump(int JumpNo);
    engine::Co SketboardEntry();
    engine::Co SketboardLoop();
    engine::Co rabbitbehindTv(int direction);
    engine::Co rabbitKickAndGoInSideBoard();
    engine::Co rabbitKickAndGoOutSideGame();
    engine::Co startTVAnim(double delay);
    engine::Co playSound(Clip clip, double delay);
    engine::Co RabbitReverseSound(double Delay);
    static bool CheckForVowel(const std::string& ItemName);

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    // Starts a routine on the rabbit.
    void run(engine::Co routine);
    // The flag sets of the step table.
    void speechFlags();  // sound done reports; animation ends loop "Idle"
    void soundFlags();   // sound done reports only
    void idleFlags();    // animation ends loop "Idle", nothing reports
    void setOrder(int order);
    void place(float x, float y);
    void slideTo(float x, double seconds);
    // Reports the end of a routine when its speech was waited for.
    void reportIfSound();
    // Plays the clip and waits its length plus `tail`, or kMissingClipWait without one.
    engine::Co speakAndWait(Clip clip, double tail);
    engine::Co kick(float particleX, bool slideOut);
};

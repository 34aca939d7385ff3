#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"

namespace engine {
class AudioSource;
class Object;
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine

// The lion who presents a picture: walks in, thinks, points and asks what it is, answers with
// the picture's name and voice, and walks out. The sequencer drives it by the messages
// "ValueInEveryAnimationForLion" (type;step) and "SpineAnimation" (a name); each step it
// finishes is reported back as done. A walk or thinking step ends with its animation; a
// question or answer step at the first animation end after its speech, "Idle" looping till
// then.
class LionPictureModeSpineAnimation : public engine::Component {
  public:
    static constexpr double kQuestionTail = 0.6;
    static constexpr double kNameTail = 0.1;
    static constexpr double kVoiceTail = 0.5;
    // In place of a missing question, name or voice clip.
    static constexpr double kMissingClipWait = 1.0;

    engine::Ref<engine::SkeletonAnimation> LionSpineSkeletonGraphics;
    engine::Ref<engine::AudioSource> thisAudioSource;
    bool isDoOperationOnCompleteStatus = false;
    bool isCalledIdle = false;
    bool isDoOperationOnSoundComplete = false;
    int LionWhatsThisCounter = 1;
    std::shared_ptr<const engine::AudioClip> Lion_in;
    std::shared_ptr<const engine::AudioClip> Lion_out;
    engine::Ref<engine::Object> rectTransform;

    void ValueInEveryAnimationForLion(std::string_view parameters);
    void SpineAnimation(const std::string& animationName);
    void LionSpineSkeletonCompleteState(engine::TrackEntry& trackEntry);
    void NormalIdle();
    void RepeatOptionOne(int ObjectId);
    void RepeatOptionTwo(int ObjectId);
    void RepeatOptionThree(int ObjectId);
    engine::Co playLionPointingSound(bool isLionAnswerd);
    engine::Co playSound(std::shared_ptr<const engine::AudioClip> Clip, double delay);

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    // The question (false) or the answer (true) step: speech first, then the report.
    void speak(bool answer);
    void play(std::shared_ptr<const engine::AudioClip> clip);
};

#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

// The narration sequencer of picture and video mode: it speaks each item's name and voice,
// brings the lion on the first item and then every third or fourth one (sequence types 1, 2,
// 3, 4 in turn), drives the lion's steps by messages and starts the change to the next item.
// In video mode (`isVideoMode`) the lion never comes and the change is the video's own.
class PictureModeRepeatationManager : public engine::Component {
  public:
    static inline engine::ClassWide<engine::Ref<PictureModeRepeatationManager>> Instance;
    static inline const std::array<const char*, 10> arryVowel{"a", "e", "i", "o", "u",
                                                              "A", "E", "I", "O", "U"};
    static constexpr const char* kAnimationWithSounds = "AnimationWithSounds";

    // --- template settings ---
    bool isVideoMode = false;
    engine::Ref<engine::Object> LeftSideObject;

    // --- state ---
    int currentRepeatationType = 1;
    int currentRepeatationOptionNumber = 1;
    int LionAnimationCount = 1;
    int LionAnimationRepeatationType = 0;
    bool isLionAnimation = false;
    int CurrentOperationId = 1;
    engine::Ref<engine::AudioSource> thisAudioSource;

    // The lion's next gap, 3 or 4; a test sets it to pin the schedule.
    std::function<int()> nextLionGap;

    void onPlayButtonStartSpineAnimation();
    void onNextButtonStartSpineAnimation();
    void startNormalAnimation();
    void CalledNextAnimation(int displayObjectIndex);
    static std::string RepetationOneLion(int displayObjectIndex);
    static std::string RepetationTwoLion(int displayObjectIndex);
    static std::string RepetationThreeLion(int displayObjectIndex);
    static std::string RepetationFourLion(int displayObjectIndex);
    engine::Co AnimationWithSounds();
    engine::Co startTVAnim(double delay);
    void StartNextVideoAnimation();
    void SpineAnimationCompletedEvent(const std::string& ObjectName,
                                      const std::string& SpineAnimationName);
    engine::Co playSound(std::shared_ptr<const engine::AudioClip> Clip, double delay);
    void onNextButtonPressed(engine::Object* thisTransform);
    void onPrevoiusButtonPressed(engine::Object* thisTransform);
    void CommonChangesForSounds();

    // The end step of a lion sequence type: 4 for types 1 and 3, 5 for 2 and 4.
    static int endStepOf(int type);
    static bool soundTesting();
    static bool soundOn();
    // The name clip and the voice clip of the item on screen (`GamePlayUI.currentScreenItem`
    // from its pack); none when missing.
    static std::shared_ptr<const engine::AudioClip> itemClip();
    static std::shared_ptr<const engine::AudioClip> itemVoice();
    // The presenters' way of speaking: the source's clip is cleared, `delay` seconds pass (when
    // above 0) and the clip plays once. With `followSound` nothing happens while the sound is
    // off.
    static engine::Co playOnce(engine::Ref<engine::AudioSource> source,
                               std::shared_ptr<const engine::AudioClip> clip, double delay,
                               bool followSound);

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    void bindSoundTestingButtons();
    std::vector<engine::Ref<engine::Object>> bound_;
};

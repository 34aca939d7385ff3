#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"

namespace engine {
class Animator;
class Button;
class Object;
}  // namespace engine

class StarForRateUs;

// The star popup "StarForGame": the lion comes in and a parent gives the app one to five
// stars; the thank-you shows at once, the lion gives a thumbs-up, leaves, and the popup closes
// 3 s after the rating, handing the count to the rating rules. However it closes (by itself,
// its close button or the back key), it hands on the stars that are lit exactly once; with
// none lit, nothing.
class starforgame : public engine::Component {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static constexpr double kEntryDelay = 0.5;
    static constexpr double kIdleWait = 0.5;
    static constexpr double kThankYouSoundDelay = 0.8;
    static constexpr double kExitDelay = 2.0;
    static constexpr double kCloseAfterRating = 3.0;
    static constexpr double kCloseAfterButton = 0.5;
    static constexpr double kSelectFirstDelay = 1.2;

    // The count the popup applies, 0 to 5.
    int starCount = 0;
    // Closing has begun: later star reports are ignored and the closing hands the count on.
    bool isClosePressed = false;
    // Opened by a rate-us button (set by the opener; the rating rules do not read it).
    bool isOpenFromRateUsButton = false;

    // --- template settings ---
    engine::Ref<engine::Object> MainContent;
    engine::Ref<engine::Object> ThanksContainer;
    engine::Ref<engine::Animator> lionAnimator;
    engine::Ref<StarForRateUs> starRow;
    engine::Ref<engine::Button> closeButton;
    Clip audio_Entry;
    Clip audio_ThumsUp;
    Clip audio_Exit;

    // Opens the popup over the top screen (the settings panel); none when it cannot open.
    static engine::Object* open(bool fromRateUsButton);

    // A star report: the rating the popup will apply.
    void eventGet(int starNum);
    void changeContainer();
    void PlayThankYouSound();
    void OnCloseButton();
    void Close_Button_Pressed();
    // Hands `starCount` to the rating rules.
    void CallAfterClose();
    void SelectFirstSelectableAfterDelay();

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    engine::Co entrySequence();
    engine::Co exitSequence();
    void lionTrigger(const char* trigger);
    void play(const Clip& clip);
    void applyOnce();

    // The row's lit count, mirrored: the row is gone by the time a destroyed popup hears of it.
    int litStars_ = 0;
    bool applied_ = false;
};

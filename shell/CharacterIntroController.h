#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ComponentRegistry;
class Object;
}  // namespace engine

// The main menu's character walk-ons, one controller for the app's life. A series shows the
// lion and the rabbit once each, the leader alternating from series to series that reach their
// first walk-on: the first walk-on is due 4 s after the series starts, the next 10 s after the
// previous one ends, and only while the main menu is the top screen. Another screen on top
// cancels a pending walk-on; the main menu's return to the top schedules it 10 s later.
class CharacterIntroController : public engine::Component {
  public:
    struct CharacterIntroDetails {
        int Character_Id = 0;
        std::string Character_Name;
        std::string Character_Video_Name;
        bool isShowMainScreen = false;
    };

    static inline engine::ClassWide<engine::Ref<CharacterIntroController>> Instance;

    std::vector<CharacterIntroDetails> lstCharacterIntroData;
    bool isLionShowInSplashScreen = false;
    int CurrentDisplayPlaceCount = 2;
    std::vector<std::string> lstCharacterName;
    std::vector<std::string> lstDisplayCharacterName;
    std::vector<std::string> lstAnimationLocation;
    std::vector<std::string> lstDisplayAnimationLocation;
    engine::Ref<engine::Object> Current_Spine;
    bool isEventRegister = false;
    bool startMainScreenAnimation = false;
    bool isAnyOtherAnimationWorking = false;
    std::string firstShowCharName = "Rabbit";

    void StartAnimationFromMainScreen();
    void StopAnimationFromMainScreen();
    // A walk-on has ended (the lion's greeting or the rabbit's exit).
    void AgainCounterForAnimation();
    // The next walk-on; reached by a delayed call.
    void StartFirstAnimation();
    void OnScreenStatusUpdatedEventFire(bool isStatus, const std::string& screenName);
    void ResetShowAnimation();
    void setDataOfVideo();
    // The lion's walk-on is the one playing.
    bool isLionTurnPlaying() const;

    // The delays of the schedule, in seconds of game time.
    static constexpr double kFirstDelay = 4.0;
    static constexpr double kNextDelay = 10.0;

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    std::string topScreenName() const;
    void arm(double delay);
    void endPlayingWalkOn();

    // The character of the walk-on playing, for its end log line.
    std::string playing_;
    // The pending first walk-on was armed with the main menu on top and no screen change was
    // announced since. Our stack announces the main menu after a closed popup's hidden step
    // (which starts the series), so that announcement must not push the 4 s back to 10 s.
    bool armedOnMenu_ = false;
};

// Registers the walk-on controller, the main-menu lion and the rabbit, and fills the main
// menu's walk-on links.
void registerCharacterIntroTypes(engine::ComponentRegistry& registry);

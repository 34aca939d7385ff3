#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
class Slider;
}  // namespace engine

// The slide-to-close control of the gameplay screen: the child presses it, a hand shows the
// way, and dragging the slider to its end leaves the mode at once, without the exit toast.
// It acts only while "GamePlay" is the top screen: with anything above the game (the parental
// gate inside the toy phone, an adult screen) a completed slide only resets, so it can never
// close a popup instead of the game.
//
// The slider's pointer events reach the handlers through GamePlayCloseSliderEvents on the
// slider's object.
class GamePlayClose : public engine::Component {
  public:
    // Where the hand waits, in the slider's rect.
    static constexpr float kHandStartX = 37;
    static constexpr const char* kHandAnim = "HandAnim";

    // True while the control is held; fireworks ignore touches meanwhile.
    static inline engine::ClassWide<bool> isClosePressed{false};

    // --- stage settings ---
    // The slider, with children "Background" and "CloseTargetImage".
    engine::Ref<engine::Slider> slidermenu;
    engine::Ref<engine::Image> right_CloseImage;
    engine::Ref<engine::Image> left_CloseImage;
    // The close pictures: fireworks' own, and every other mode's.
    std::string FireMode_Close;
    std::string OtherMode_Close;
    // While true, leaving the control does not reset it.
    bool isClose = false;

    // Looked up when shown: the child "BlackBackGround" and "Slider/HandImage".
    engine::Ref<engine::Object> BlackBackground;
    engine::Ref<engine::Object> HandObj;

    void OnPointerEnter(engine::Slider* slider);
    void OnPointerExit(engine::Slider* slider);
    void OnDragBegin(engine::Slider* slider);
    void OnDRagingEnd(engine::Slider* slider);
    void OnCloseSlider(engine::Slider* slider);

    // Value 0; overlay, "Background", "CloseTargetImage" and hand hidden; hand back at its start
    // with its movement stopped; not pressed.
    void resetSlider();

  protected:
    void onEnable() override;
    void onApplicationPause(bool paused) override;

  private:
    // The top screen of the stack, or empty.
    static std::string topScreenName();
    static bool gateOnTop();
    void setSliderPartShown(const char* childName, bool shown);
    void stopHand();
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchView.h"
#include "engine/media/AudioClip.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

// The fireworks mode: bursts follow the fingers (the mouse on keyboard devices), each with the
// next sound of a cycling list and a short vibration that grows with the number of fingers;
// while nobody touches the screen, bursts go off by themselves every 0.75 s at random places,
// from 2.5 s after the start or after a finger lifts.
class FireworksMode : public engine::Component {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    static constexpr const char* kRandomPlay = "RandomPlay_FireWorks";
    static constexpr const char* kHandleParticle = "HandleParticle";

    std::vector<std::string> particleArray;  // the firework templates
    std::vector<Clip> lstAudioToPlay;
    engine::AnimationCurve RandomVar_Curve;

    engine::Ref<engine::Object> ParticleObj;
    int isTouchMove = 0;
    int isTouchStationary = 0;
    int SoundCount = 0;
    int currentTouchCount = 1;
    bool isRandomPlay = true;
    bool isBegan = true;
    bool isMoveCalled = false;
    bool isPlaySound = true;
    engine::Vec3 currPos;
    bool isVibrateCall = false;
    bool isFireworkVibration = true;
    int EditorMouseClickCounter = 0;

    void callAutoFireWorks();
    void MobileInputSystem();
    void EditorInputSystem();
    void MobileParticleCreation(engine::Vec2 _position, bool isStopInvoke);
    // The template index for a curve value: rounded half to even, 40 and above become 38, and
    // kept inside the list; -1 with no templates.
    static int templateIndex(float curveValue, int templates);
    int CurveWeightedRandom(const engine::AnimationCurve& curve);

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    void RandomPlay_FireWorks();
    engine::Co playSound(Clip clip, float delay);
    engine::Co vibrateFunction();
    bool isKeyBoardNavigation();
    engine::Ref<engine::AudioSource> thisAudioSource;
    engine::TouchView touches_;
};

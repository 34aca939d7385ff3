#pragma once

#include <string>
#include <string_view>

#include "engine/anim/Easing.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Tween;

// A tween set up in a template on its own object: one property to an end value over a
// duration, after a delay, with an easing and an id. Several on one object make a small
// animation; restartById plays those of an id again from the beginning, delays included:
//   <TweenAnimation property="rotate" end="-12" duration="0.08" id="CymbalAnim"/>
//   <TweenAnimation property="rotate" end="0" duration="0.25" delay="0.08" ease="OutBack"
//                   id="CymbalAnim"/>
// Properties: scale, scaleX, scaleY, anchorPos, anchorPosX, anchorPosY, rotate. The value each
// one starts from is the property as the object woke with it.
class TweenAnimation : public Component {
  public:
    std::string property;
    std::string end;
    float duration = 1;
    float delay = 0;
    std::string ease;  // an easing by name ("Linear", "OutBack", …); empty: the default
    std::string id;
    bool autoPlay = false;

    // Back to the start value and played from the beginning, its delay included.
    void restart();
    // Restarts every tween animation of the object with that id; answers how many.
    static int restartById(Object& object, std::string_view id);
    bool isPlaying() const;

    // Template checks: a known property, an end value of its kind, a known easing.
    static bool knownProperty(std::string_view property);
    static bool parseEase(std::string_view name, Ease& out);

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void putStart();
    Ref<Tween> tween_;
    Vec3 startScale_;
    Vec2 startAnchor_;
    float startRotation_ = 0;
};

}  // namespace engine

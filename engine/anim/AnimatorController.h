#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {

class Resources;

// An animator's states and transitions, read from an XML file:
//   <AnimatorController default="Idle">
//     <State name="Idle" length="1" loop="true" speed="1">
//       <Event time="0.5" function="OnStep" param="left"/>   (calls OnStep as the time passes)
//       <Transition trigger="Jump" to="Jump"/>
//       <Transition bool="Open" value="true" to="Open"/>
//       <Transition int="Level" equals="2" to="Two"/>           (or greater= / less=)
//     </State>
//       <Key part="Face" property="scale" curve="0:1;0.25:1.2;0.5:1"/>  (a keyed look, below)
//     </State>
//     <State name="Jump" length="0.5">
//       <Transition exit="true" to="Idle"/>                    (once the state has played through)
//     </State>
//     <AnyState><Transition trigger="Reset" to="Idle"/></AnyState>
//   </AnimatorController>
// Every condition of a transition must hold; the triggers it names are used up when it is taken.
// A Key element keys one property of one part over the state's time: the part is a path below
// the animator's object ("" or absent: the object itself), the property one of x and y (the
// anchored position), scale, scaleX, scaleY, rotation (degrees about z) and alpha (the part's
// image or text colour), the curve an AnimationCurve in its text form. Two properties take
// values instead of a curve, "TIME:VALUE;…" in rising time: color (the part's image or text
// colour, linear between keys) and sprite (the part's image; each sprite holds until the next
// key's time):
//       <Key part="Face" property="color" values="0:#FFFFFF;0.1:#FFE082;0.3:#FFFFFF"/>
//       <Key part="Face" property="sprite" values="0:Sprites/A;0.2:Sprites/B"/>
// While a state is current its keys set their properties every frame; a looping state's keys
// loop with it.
class AnimatorController {
  public:
    struct Event {
        double time = 0;
        std::string function;
        std::string param;
    };
    struct Transition {
        int to = 0;  // state index
        std::vector<std::string> triggers;
        std::optional<std::pair<std::string, bool>> boolIs;
        std::string intName;
        std::optional<int> intEquals, intGreater, intLess;
        bool onExit = false;
    };
    enum class KeyedProperty { X, Y, Scale, ScaleX, ScaleY, Rotation, Alpha, Color, Sprite };
    struct Key {
        std::string part;
        KeyedProperty property = KeyedProperty::Scale;
        AnimationCurve curve;
        std::vector<std::pair<float, engine::Color>> colors;  // Color: by time
        std::vector<std::pair<float, std::string>> sprites;   // Sprite: by time
    };
    struct State {
        std::string name;
        double length = 1;
        bool loop = false;
        double speed = 1;
        std::vector<Event> events;  // by time
        std::vector<Key> keys;
        std::vector<Transition> transitions;
    };

    // Parses and checks a controller; errors name the source and line and are logged.
    static Result<std::shared_ptr<const AnimatorController>> parse(std::string_view xml,
                                                                   std::string_view sourceName);
    // Loads a controller by resource path, once per path.
    static Result<std::shared_ptr<const AnimatorController>> load(Resources& resources,
                                                                  const std::string& path);

    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }
    // The index of a state by name, or -1.
    int find(std::string_view name) const;

  private:
    std::vector<State> states_;
    std::vector<Transition> anyState_;
    int defaultState_ = 0;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Result.h"

namespace engine {

// Plays an AnimatorController on its object: one current state whose time runs on the game
// clock, transitions on triggers, bools, integers and the end of a state, and animation events
// that call a method by name on the object's components (a message handler of that name, else
// a bound method). The current state's keys set the looks of its parts every frame, after
// its time has moved on. A disabled or hidden animator is frozen where it is.
class Animator : public Component {
  public:
    std::string controllerPath;  // resource path, loaded when the animator wakes

    Status loadController(const std::string& path);
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // A trigger stays set until a transition uses it or it is reset.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int value) { ints_[name] = value; }
    int getInteger(const std::string& name) const;

    // Jumps to a state at a fraction of its length; false (logged) for an unknown state.
    bool play(std::string_view state, double normalizedTime = 0);
    std::string currentStateName() const;
    bool isInState(std::string_view state) const { return currentStateName() == state; }
    // Seconds into the current state, and as a fraction of its length (past 1 once a state
    // that does not loop has played through; a looping one counts its loops).
    double stateTime() const { return time_; }
    double normalizedTime() const;

    double speed() const { return speed_; }
    void setSpeed(double speed) { speed_ = speed < 0 ? 0 : speed; }
    // True: the state time runs on real time.
    void setUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

    // Raised with the state's name each time a state is entered.
    engine::Event<const std::string&> onStateEntered;

  protected:
    void awake() override;
    void update() override;

  private:
    const AnimatorController::State* state() const;
    void enter(int state, double time);
    bool conditionsHold(const AnimatorController::Transition& t, bool atExit) const;
    // Takes the first transition whose conditions hold (any-state ones first).
    bool takeTransition(bool atExit);
    void advance(double dt);
    // Fires the events of the current state with times in (after, upTo].
    void fireEvents(double after, double upTo);
    void dispatch(const AnimatorController::Event& e);
    // Sets the properties the current state keys, at its present time.
    void applyKeys();

    std::shared_ptr<const AnimatorController> controller_;
    int state_ = -1;
    double time_ = 0;
    double eventsUpTo_ = -1;  // events at or before this state time have fired
    std::uint64_t entries_ =
        0;          // counts state entries: a handler that changes state stops the rest
    int hops_ = 0;  // exit transitions taken this frame
    double speed_ = 1;
    bool unscaled_ = false;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::set<std::string, std::less<>> unheard_;  // event functions already reported unhandled
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Services.h"
#include "engine/core/Stage.h"
#include "engine/core/Templates.h"

namespace engine {

// The phases of a frame where the engine's subsystems do their work, in the order they run.
// A subsystem names its phase when it joins the frame, so the order never depends on which
// subsystem was used first; within one phase, hooks run in the order they were added.
//   Input        this frame's keys and pointers
//   Outside      physics, media and the services that finish work later (links, downloads)
//   EventSystem  pointer and key events handed to the controls, which see the moved bodies
//   (scripts)    starts and updates of the components
//   (scheduler)  due delayed calls and resumed sequences
//   Animation    tweens
//   (late)       late updates of the components
//   Layout       layout rebuilt from the frame's changes
//   Particles    particle systems that ran this frame
//   Audio        the mixer advanced by the frame's time
//   (cleanup)    end-of-frame waits, dead objects removed
//   Draw         drawing and what watches the drawn frame
enum class FramePhase {
    Input,
    Outside,
    EventSystem,
    Animation,
    Layout,
    Particles,
    Audio,
    Draw,
};

// One engine: a clock, a scheduler, the stage and the services. A frame runs its phases in
// the order of FramePhase.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Stage& stage() { return *stage_; }
    Services& services() { return services_; }
    // The one random source; seeded from the command line for repeatable runs.
    Random& random() { return random_; }
    ComponentRegistry& registry() { return registry_; }
    Templates& templates() { return templates_; }
    template <class T>
    T* service() const {
        return services_.get<T>();
    }

    using HookId = std::uint64_t;
    HookId addFrameHook(FramePhase phase, std::function<void()> fn);
    void removeFrameHook(HookId id);

    // Runs one frame after `realSeconds` of real time.
    void step(double realSeconds);
    // Headless: runs fixed frames until `seconds` of real time have passed.
    void runFor(double seconds);
    double fixedFrame() const { return fixedFrame_; }
    void setFixedFrame(double seconds) { fixedFrame_ = seconds > 0 ? seconds : 1.0 / 60; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

    // Replaces the stage: every object of the old one is destroyed first.
    void resetStage();
    // Loads a stage file in place of the current stage. Asked during a frame, it happens
    // after that frame, so that no component is freed under its own call.
    void loadStage(std::string path);
    bool inFrame() const { return inFrame_; }

    void notifyPause(bool paused) { stage_->broadcastPause(paused); }
    void notifyFocus(bool focused) { stage_->broadcastFocus(focused); }

    void quit(int exitCode = 0);
    std::optional<int> quitRequested() const { return quitCode_; }
    // The run is ending: a quit was asked for or the engine is being torn down. Screens closed
    // by the ending must not act for the user (open links, ask for reviews).
    bool ending() const { return quitCode_.has_value() || tearingDown_; }

    // A stage change requested during a frame runs after that frame.
    void requestAfterFrame(std::function<void()> fn) { afterFrame_.push_back(std::move(fn)); }

  private:
    void runHooks(FramePhase phase);

    Clock clock_;
    Scheduler scheduler_{clock_};
    Services services_;
    Random random_;
    ComponentRegistry registry_;
    Templates templates_{*this, registry_};
    std::unique_ptr<Stage> stage_;
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    HookId nextHook_ = 0;
    double fixedFrame_ = 1.0 / 60;
    double carry_ = 0;
    int targetFrameRate_ = 60;
    std::optional<int> quitCode_;
    bool tearingDown_ = false;
    bool inFrame_ = false;
    std::vector<std::function<void()>> afterFrame_;
};

}  // namespace engine

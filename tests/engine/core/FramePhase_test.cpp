/*
 * Checks that a frame runs its phases in a fixed order, whatever the order of joining, even for a
 * subsystem first used in the middle of a run. Hooks and a script write to one shared log, or take
 * counts, which are compared after stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

namespace {

// Logs its update, and on the given frame starts a particle effect: a subsystem used late.
struct Script : Component {
    std::vector<std::string>* log = nullptr;
    // Frames count from 0, so -1 matches none and the script only logs.
    int startEffectAtFrame = -1;
    int frame = 0;
    ParticleSystem* effect = nullptr;
    void update() override {
        log->push_back("scripts");
        if (frame++ != startEffectAtFrame) return;
        Object* o = engine().stage().createObject("Sparks");
        effect = o->addComponent<ParticleSystem>();
        effect->rate = 600;
    }
};

TEST(FramePhaseTest, HooksRunInTheirPhaseWhateverOrderTheyJoinedIn) {
    Engine e;
    std::vector<std::string> log;
    e.stage().createObject("Script")->addComponent<Script>()->log = &log;
    const std::vector<std::pair<FramePhase, std::string>> phases = {
        {FramePhase::Draw, "draw"},           {FramePhase::Audio, "audio"},
        {FramePhase::Particles, "particles"}, {FramePhase::Layout, "layout"},
        {FramePhase::Animation, "animation"}, {FramePhase::Outside, "outside"},
        {FramePhase::EventSystem, "events"},  {FramePhase::Input, "input"},
    };
    // Joined last phase first.
    for (const auto& [phase, name] : phases)
        e.addFrameHook(phase, [&log, name = name] { log.push_back(name); });
    // The first step's entries are dropped, so the log compared holds exactly one later frame.
    // "scripts" comes from Script::update, not from a hook.
    e.step(1.0 / 60);
    log.clear();
    e.step(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "outside", "events", "scripts", "animation",
                                             "layout", "particles", "audio", "draw"}));
}

TEST(FramePhaseTest, ParticlesFirstUsedLateStillMoveAfterTheAnimationAndBeforeTheAudio) {
    Engine e;
    std::vector<std::string> log;
    Script* script = e.stage().createObject("Script")->addComponent<Script>();
    script->log = &log;
    script->startEffectAtFrame = 3;
    // Reads 0 until the script has made the effect, as the hooks run from the first frame on.
    auto count = [&] { return script->effect ? script->effect->particles().size() : 0u; };
    std::size_t atAnimation = 0, atAudio = 0;
    e.addFrameHook(FramePhase::Audio, [&] { atAudio = count(); });
    e.addFrameHook(FramePhase::Animation, [&] { atAnimation = count(); });
    // The effect is made in the fourth step and two more follow. Each step overwrites both counts,
    // so the checks see the sixth.
    for (int i = 0; i < 6; ++i) e.step(1.0 / 60);
    ASSERT_TRUE(script->effect);
    // The effect's first frame (the one after it was made) emits in the particles phase.
    EXPECT_LT(atAnimation, atAudio);
    EXPECT_GT(atAudio, 0u);
}

}  // namespace

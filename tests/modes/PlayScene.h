#pragma once

// The busiest play a child makes: fast regular balloons (speed 3) with one finger sweeping
// low across the screen, popping some, beside fireworks under four more fingers circling near
// the top. The benchmark times its frames; the soak test checks it does not grow.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticlePool.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "foundation/effects/ParticleSpawner.h"
#include "foundation/profiles/MultiUserController.h"
#include "modes/balloons/BalloonExplosion.h"
#include "tests/support/TempDir.h"

namespace testsupport {

class PlayScene {
  public:
    static constexpr int kFingers = 5;
    static constexpr double kFrame = 1.0 / 60;

    struct Counts {
        int objects = 0;      // live objects in the stage
        int balloons = 0;     // live balloons
        int effects = 0;      // pop effects out of the pool and live firework bursts
        int particles = 0;    // live particles of every effect
        int pooled = 0;       // pop effects the pool holds, idle and handed out
        long residentKb = 0;  // the process's resident memory
    };

    PlayScene() {
        app::AppOptions options;
        options.headless = true;
#ifdef KIDSAPP_DEFAULT_DATA
        options.dataDir = KIDSAPP_DEFAULT_DATA;
#else
        options.dataDir = sourceDataDir();
#endif
        options.home = home_.path();
        options.seed = engine::Random::kDefaultSeed;
        app_ = std::make_unique<app::App>(options, out_);
        app_->configureServices = [](engine::Engine& e) {
            // The first launch's help pages were seen before (the flag holds for the run even
            // if the store cannot write, which is all the scene needs).
            (void)e.service<engine::Preferences>()->setInt("IsSystemLanguageDetectFlowShow", 1);
        };
    }

    // Boots into the regular balloons at speed 3 and lays fireworks under them; false when a
    // step of the way fails.
    bool start() {
        if (!app_->boot(app::App::kLaunchStage)) return false;
        engine().runFor(6);
        if (!MultiUserController::Instance()->SetCurrentChildValue("BalloonModeSpeed", "3", false))
            return false;
        engine().runFor(10);
        if (!app_->tap("MainScreen/GameplayModes/BubblePopMode")) return false;
        engine().runFor(1);
        if (!app_->tap("Balloon mode/RegularBalloonMode")) return false;
        engine().runFor(3);
        engine::Object* balloons = engine().stage().findPath("RegularBalloonMainPanel");
        if (!balloons || !balloons->parent()) return false;
        auto fireworks =
            engine().templates().instantiate("Prefabs/GameMode/FireWorkMode", balloons->parent());
        if (!fireworks) return false;
        // Under the balloons: the fingers pop what they cross and the fireworks read the
        // fingers themselves.
        (*fireworks)->setSiblingIndex(balloons->siblingIndex());
        for (int f = 0; f < kFingers; ++f) input().touch(f, engine::TouchPhase::Began, finger(f));
        frame();
        return true;
    }

    // One frame: the fingers move, the engine steps.
    void frame() {
        ++frames_;
        for (int f = 0; f < kFingers; ++f) input().touch(f, engine::TouchPhase::Moved, finger(f));
        engine().step(kFrame);
    }

    engine::Engine& engine() {
        return app_->engine();
    }

    Counts counts() {
        Counts c;
        std::vector<engine::Object*> todo = engine().stage().roots();
        while (!todo.empty()) {
            engine::Object* o = todo.back();
            todo.pop_back();
            if (o->isDestroyed()) continue;
            ++c.objects;
            if (o->getComponent<BalloonExplosion>()) ++c.balloons;
            for (auto* p : o->getComponents<engine::ParticleSystem>())
                c.particles += static_cast<int>(p->particles().size());
            if (o->name().starts_with("Firework_") && o->activeInHierarchy()) ++c.effects;
            for (engine::Object* child : o->children()) todo.push_back(child);
        }
        if (engine::ParticlePool* pool = ParticleSpawner::ParticlePool->get())
            for (const std::string& name : effectNames()) {
                c.effects += pool->spawnedCount(name);
                c.pooled += pool->idleCount(name) + pool->spawnedCount(name);
            }
        c.residentKb = residentKb();
        return c;
    }

  private:
    engine::Input& input() {
        return engine::Input::install(engine());
    }

    // Finger 0 sweeps across the lower third, there and back in 8 s; the others circle in
    // the gaps between the balloons' columns, bursting fireworks without popping.
    engine::Vec2 finger(int f) const {
        const double t = static_cast<double>(frames_) * kFrame;
        if (f == 0) {
            const double phase = std::fmod(t / 8, 1.0);
            const double x = 100 + 1720 * (phase < 0.5 ? phase * 2 : 2 - phase * 2);
            return {static_cast<float>(x), 330};
        }
        static constexpr float kGaps[] = {352, 656, 1264, 1568};
        const double a = t * 3 + f;
        return {kGaps[f - 1] + static_cast<float>(25 * std::cos(a)),
                static_cast<float>(700 + 25 * std::sin(a))};
    }

    static std::vector<std::string> effectNames() {
        std::vector<std::string> out{"button_click"};
        for (const char* c :
             {"pink", "orange", "red", "green", "aquaGreen", "blue", "yellow", "purple"})
            out.push_back(std::string("balloon blast-") + c);
        for (const char* c : {"orange", "brown", "yellow", "green", "white", "pink"})
            out.push_back(std::string("animal_balloon blast-") + c);
        return out;
    }

    static long residentKb() {
        long pages = 0, resident = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
            std::fclose(f);
        }
        return resident * (sysconf(_SC_PAGESIZE) / 1024);
    }

    TempDir home_;
    std::ostream out_{nullptr};  // what the app prints is dropped, so it does not pile up
    std::unique_ptr<app::App> app_;
    long long frames_ = 0;
};

}  // namespace testsupport

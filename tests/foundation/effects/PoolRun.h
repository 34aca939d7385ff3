#pragma once

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticlePool.h"
#include "foundation/effects/EffectTypes.h"
#include "foundation/effects/ParticleSpawner.h"

namespace effecttest {

// A stage with the particle pool "ParticleSpawn" (its root carrying ParticleSpawner) and a
// screen that spawned effects are put under; effect templates are served from memory.
struct PoolRun {
    engine::Engine e;
    std::map<std::string, std::string> files;
    engine::ParticlePool* pool = nullptr;
    engine::Object* root = nullptr;
    engine::Object* screen = nullptr;

    PoolRun() {
        registerEffectTypes(e.registry());
        e.templates().setTextLoader([this](std::string_view path) -> engine::Result<std::string> {
            auto it = files.find(std::string(path));
            if (it == files.end()) return engine::Error{"no file " + std::string(path)};
            return it->second;
        });
        root = e.stage().createObject("ParticlePool");
        pool = root->addComponent<engine::ParticlePool>();
        pool->poolName = "ParticleSpawn";
        root->addComponent<ParticleSpawner>();
        screen = e.stage().createObject("GamePlay");
    }

    // An effect template "Prefabs/Effects/<name>" with the given component element.
    void addEffect(const std::string& name, const std::string& component) {
        const std::string path = "Prefabs/Effects/" + name;
        files[path] = "<Object name=\"" + name + "\">" + component + "</Object>";
        ASSERT_TRUE(pool->registerEffect(name, path));
    }

    void frame() { e.step(1.0 / 60); }
    void runTo(double t) {
        while (e.clock().time() < t - 1e-9) frame();
    }
};

}  // namespace effecttest

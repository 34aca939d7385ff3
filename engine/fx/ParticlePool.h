#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"

namespace engine {

class Engine;
class Object;

// A pool of named effects made from templates, on the pool's root object. An effect is
// idle (hidden, under the pool), spawned (shown, wherever its user put it), or destroyed by
// its user — then the pool forgets it and makes a fresh one when needed: it never hands out
// a destroyed effect.
class ParticlePool : public Component {
  public:
    std::string poolName;  // how others find this pool
    // Effects to register when the pool wakes: "name=Prefabs/Path[:preload];…".
    std::string effects;

    // The first active pool with this name in the engine's stage, or none.
    static ParticlePool* find(Engine& engine, std::string_view poolName);

    // Makes `preload` copies up front. Errors (an empty name, a name registered for another
    // template, a template that does not load) are logged and returned.
    Status registerEffect(const std::string& name, const std::string& templatePath,
                          int preload = 0);
    bool hasEffect(std::string_view name) const { return effects_.count(name) > 0; }

    // An idle or new effect, shown, under `parent` (the pool when none) at a world position;
    // none (logged) for an unknown name or a template that does not load.
    Ref<Object> spawn(std::string_view name, Vec3 position = {}, Object* parent = nullptr);
    // Hands an effect back now or after `delay` seconds of game time: hidden, under the pool.
    // False (logged) for an object that is not a spawned effect of this pool.
    bool despawn(Object* effect, double delay = 0);

    bool isSpawned(const Object* effect) const;
    int idleCount(std::string_view name) const;
    int spawnedCount(std::string_view name) const;

  protected:
    void awake() override;
    void update() override;

  private:
    struct Effect {
        std::string templatePath;
        std::vector<Ref<Object>> idle;
        std::vector<Ref<Object>> spawned;
    };
    struct PendingReturn {
        Ref<Object> effect;
        double due;
    };

    Result<Object*> make(const Effect& effect);
    Effect* spawnedIn(const Object* effect);
    void returnNow(Effect& effect, Object* o);
    static void prune(Effect& effect);
    Status registerFromField();

    std::map<std::string, Effect, std::less<>> effects_;
    std::vector<PendingReturn> pending_;
};

}  // namespace engine

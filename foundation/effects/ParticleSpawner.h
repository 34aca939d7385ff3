#pragma once

#include <string_view>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticlePool.h"

namespace engine {
class Object;
}

// On the root object of the particle pool: makes the pool reachable class-wide. The root is
// known from the creation step, the pool (the one named "ParticleSpawn") from the start step;
// an effect asked for before that gets none.
class ParticleSpawner : public engine::Component {
  public:
    static constexpr const char* kPoolName = "ParticleSpawn";

    static inline engine::ClassWide<engine::Ref<engine::Object>> PartiplePoolRoot;
    static inline engine::ClassWide<engine::Ref<engine::ParticlePool>> ParticlePool;

    // A shown effect of that name from the pool, under `parent` (the pool root when none);
    // none, logged, while the pool is not ready or for a name it does not know.
    static engine::Ref<engine::Object> Spawn(std::string_view effectName,
                                             engine::Vec3 position = {},
                                             engine::Object* parent = nullptr);
    // Sends an effect back: re-parented to the pool root now, idle after `delay` seconds.
    // False, logged, while the pool is not ready or for an object the pool did not hand out.
    static bool sendBack(engine::Object* effect, double delay);

  protected:
    void awake() override;
    void start() override;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// On pooled effect templates: sends its effect back to the pool `Delay` seconds after it is
// shown (when automatic), or at once when the book transition opens; either way it leaves its
// parent then and is idle in the pool `Delay` seconds later. Once per showing.
class ParticleDespawner : public engine::Component {
  public:
    float Delay = 0;
    bool isAutomaticDespawner = true;
    bool isTransformDespawn = false;

    // Sends this effect back now (does nothing when it was already sent during this showing).
    void onParticleDespawner();

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Co despawnObject();
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// On pooled effect templates: an effect lives `Delay` seconds where it was spawned and is gone
// `2 × Delay` seconds after it was shown: back to the pool (`despawn`), or destroyed.
class DestroyObject : public engine::Component {
  public:
    float Delay = 0;
    bool despawn = true;

  protected:
    void onEnable() override;

  private:
    engine::Co despawnObject();
};

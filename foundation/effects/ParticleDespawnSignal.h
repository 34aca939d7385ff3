#pragma once

#include "engine/core/ClassWide.h"
#include "engine/core/Event.h"

// The class-wide particle-clear event, raised by the game-UI state (as its
// `GameUIController.onParticleDespawner`) each time the book transition opens: every shown
// effect that carries a ParticleDespawner goes back to the pool, after its own delay.
struct ParticleDespawnSignal {
    static inline engine::ClassWide<engine::Event<>> onParticleDespawner;
};

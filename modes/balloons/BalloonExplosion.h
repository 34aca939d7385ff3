#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "modes/balloons/Balloon.h"

// A regular balloon: it pops when a pointer enters it above the bottom strip, with the burst
// effect of its colour, and plays the pop and the next tune of the spawner.
class BalloonExplosion : public Balloon {
  public:
    std::string particleNumber;                 // the picture's name, which picks the effect
    engine::Vec2 _defaultVectorPostion{0, 35};  // y: the lowest pointer height that pops

    void onPointerEnter(engine::PointerEventData& e) override;
    void SpawnedParticle(const std::string& particleNumber);

    // The pooled effect of a regular picture.
    static const char* effectFor(std::string_view pictureName);
};

#pragma once

#include <string>
#include <string_view>

#include "modes/balloons/Balloon.h"

// An animal balloon: anywhere a pointer enters it, it squashes (and the pop sounds), bursts
// with its animal's effect while its picture fades, swells, and is gone 2 s after the swell.
class AnimalBalloonExplosion : public Balloon {
  public:
    static constexpr double kSquash = 0.1;
    static constexpr double kSwell = 0.2;

    std::string particleNumber;  // the picture's name, which picks the effect

    void onPointerEnter(engine::PointerEventData& e) override;
    void SpawnedParticle(const std::string& particleNumber);

    // The pooled effect of an animal picture.
    static const char* effectFor(std::string_view pictureName);
};

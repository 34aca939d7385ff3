#pragma once

#include <string>

#include "modes/balloons/Balloon.h"

// A smiley balloon: anywhere a pointer enters it, it shows its own burst, fades its picture,
// shows the laughing face of its kind and plays the pop and its voice.
class SmileyballoonExplosion : public Balloon {
  public:
    static constexpr const char* kParticle = "Smiley_Particle";
    static constexpr const char* kLaugh = "Smiley_Animation/smileys_laugh";

    std::string _smileAnimName;  // the kind, also the laughing face's trigger

    void onPointerEnter(engine::PointerEventData& e) override;
    void SpawnedParticle();
};

#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "music/instruments/InstrumentSupport.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

// The player of a key or bar panel: while shown it plays the clip of each key entered, the
// frame after, as overlapping one-shots. A number without a clip sounds nothing.
class KeyPlayer : public engine::Component {
  public:
    ClipList clips;
    engine::Ref<engine::AudioSource> thisAudioSource;
    std::shared_ptr<const engine::AudioClip> ClipToBePlayed;

  protected:
    void playNote(int number);
    virtual void joinKeys() = 0;
    virtual void leaveKeys() = 0;
    void onEnable() override { joinKeys(); }
    void onDisable() override { leaveKeys(); }
};

// The saxophone and the trumpet: each note also pulses the body and blows note particles, at
// most once per 0.5 s.
class WindPlayer : public KeyPlayer {
  public:
    static constexpr double kParticleCooldown = 0.5;

    engine::Ref<engine::Object> TrumpetBody;
    engine::Ref<engine::Object> Front_base;
    engine::Ref<engine::Object> Front_ring;
    std::string Particle_MusicalNotes;  // the note particles' template
    engine::Ref<engine::Object> ParticleObj;
    float timeForAnim = 0.1f;
    bool isShowParticles = true;

    void OnNotesClicked(int number);

  protected:
    virtual void pulse() = 0;
    // Where the note particles go: the parent and the anchored position in it.
    virtual engine::Object* particleParent() const = 0;
    virtual engine::Vec3 particlePosition() const = 0;
    void onEnable() override;

  private:
    engine::Co NotesParticleSpawer();
};

class Trumpet_Play : public WindPlayer {
  protected:
    void joinKeys() override;
    void leaveKeys() override;
    void pulse() override;
    engine::Object* particleParent() const override { return Front_base.get(); }
    engine::Vec3 particlePosition() const override { return {55, 0, 0}; }
};

class Saxophone_Play : public WindPlayer {
  protected:
    void joinKeys() override;
    void leaveKeys() override;
    void pulse() override;
    engine::Object* particleParent() const override { return Front_ring.get(); }
    engine::Vec3 particlePosition() const override { return {0, 0, 0}; }
};

// The xylophone: only the bar's clip.
class Xylophone_Play : public KeyPlayer {
  public:
    void OnBarTabSound(int number) { playNote(number); }

  protected:
    void joinKeys() override;
    void leaveKeys() override;
};

#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"
#include "engine/ui/EventHandlers.h"
#include "music/instruments/InstrumentSupport.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

// A drum, cymbal or the pedal of the drum kit: it sounds its own clip when pressed (sliding onto
// it does not play it). A drum's skin "Img-Center" bounces with a ring; a cymbal replays its
// "CymbalAnim" tweens with a ring; the pedal goes down grey while held.
class DrumHandler : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerExitHandler {
  public:
    static constexpr const char* kCymbalAnim = "CymbalAnim";

    std::shared_ptr<const engine::AudioClip> thisInstru_Sound;
    float Press_DrumScale = 0.97f;
    float Press_DrumNetScale = 0.9f;
    engine::Color Press_PedalColor{0.8f, 0.8f, 0.8f, 1};
    std::string Ring_particleObj;  // the ring's template
    engine::Ref<engine::Object> ParticleObj;

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;
    void SpawnParticle();

  protected:
    void start() override;

  private:
    void pedalUp();
    engine::Ref<engine::AudioSource> thisAudioSource;
    engine::Ref<engine::Image> image_;
    instruments::OnceLog noSource_;
};

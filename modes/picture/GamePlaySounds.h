#pragma once

#include <memory>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"

namespace engine {
class AudioSource;
}

// The one-shot effect player of picture and video mode (the television's change sound). One
// live instance: a later one destroys its own object, so it lives on an object of its own in
// the main stage and never on a mode's root.
class GamePlaySounds : public engine::Component {
  public:
    static inline engine::ClassWide<engine::Ref<GamePlaySounds>> Instance;

    engine::Ref<engine::AudioSource> thisAudioSource;
    std::shared_ptr<const engine::AudioClip> TvSignal;

    // A sequence the caller runs on itself: nothing while the sound is off; else waits Delay
    // seconds (when not 0) and plays the clip once.
    engine::Co PlayClip(std::shared_ptr<const engine::AudioClip> CurrentClip, double Delay);

  protected:
    void awake() override;
    void onDestroy() override;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"
#include "modes/balloons/BalloonSpawner.h"

namespace engine {
class AudioSource;
}

using ClipRef = std::shared_ptr<const engine::AudioClip>;

// The regular balloons: ten coloured pictures; a pop plays the pop sound, then the next tune
// of the game's melody 0.1 s later, so popping in turn plays the melody from its start.
class RegularBalloonSpawner : public BalloonSpawner {
  public:
    static constexpr double kTuneDelay = 0.1;
    static inline engine::ClassWide<engine::Ref<RegularBalloonSpawner>> Instance;

    std::vector<std::string> arrayOfRegularSprites;
    std::string RegularBalloon;  // the balloon template
    engine::Ref<engine::AudioSource> audioSource;
    ClipRef DefaultSound;
    std::vector<ClipRef> lstAudioToPlay;
    int SoundCount = 0;

    void SpawnRandomRegular(int RandomBalloonNum);
    void PlayClip();

  protected:
    void awake() override;
    int pictureCount() const override { return 10; }
    void spawn(int n) override { SpawnRandomRegular(n); }
    const char* gameName() const override { return "regular balloons"; }

  private:
    engine::Co playTune(ClipRef tune);
};

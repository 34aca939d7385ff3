#pragma once

#include <string>
#include <vector>

#include "modes/balloons/RegularBalloonSpawner.h"

// The animal balloons: eleven animal pictures; the pops alternate between two clips, the first
// one first in each game.
class AnimalballoonSpawner : public BalloonSpawner {
  public:
    static inline engine::ClassWide<engine::Ref<AnimalballoonSpawner>> Instance;

    std::vector<std::string> lstOfAnimalSprites;
    std::string AnimalBalloon;  // the balloon template
    ClipRef audioSource_1;
    ClipRef audioSource_2;
    bool isCallFirstAudioSource = false;

    void SpawnRandomAnimal(int RandomBalloonNum);
    void PlayClip();

  protected:
    void awake() override;
    void onEnable() override;
    int pictureCount() const override { return 11; }
    void spawn(int n) override { SpawnRandomAnimal(n); }
    const char* gameName() const override { return "animal balloons"; }

  private:
    engine::Ref<engine::AudioSource> thisAudioSource;
};

#pragma once

#include <string>
#include <vector>

#include "modes/balloons/RegularBalloonSpawner.h"

// The fruit game's spawner: nine fruits thrown up from the spawn points on the balloon games'
// cycle; a cut alternates between two cutting clips, the second one first in each game.
class FruitSpawner : public BalloonSpawner {
  public:
    static inline engine::ClassWide<engine::Ref<FruitSpawner>> Instance;

    std::vector<std::string> Fruitobject;  // the fruit templates
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<ClipRef> FruitCutSplash;
    bool isCallFirstAudioSource = false;

    void CheckForSpeed() override;
    void SpawnRandomFood(int RandomfruitNum);
    void PlayClip();

    // The fruit row for a "BalloonModeSpeed" value: pause bounds, mass and gravity scale;
    // false outside 1 to 3.
    struct FruitSpeed {
        float minDelay, maxDelay, mass, gravityScale;
    };
    static bool fruitRow(int value, FruitSpeed& out);

    // The play area of a spawner: the game's content root (the spawner itself without one).
    static engine::Object* playAreaOf(engine::Object* spawner);
    // Canvas units per fruit unit: 1/16 of the play area's height.
    static float canvasPerUnit(engine::Object* playArea);

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    int pictureCount() const override { return 9; }
    void spawn(int n) override { SpawnRandomFood(n); }
    const char* gameName() const override { return "fruit"; }

  private:
    engine::Vec2 savedGravity_;
    bool gravitySet_ = false;
};

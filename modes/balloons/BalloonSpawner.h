#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {
class Object;
}

// What the balloon and fruit spawners share: the pause and rise bounds from the child's
// "BalloonModeSpeed", the spawn points, the spawn cycle (the first one at once, then never the
// same point twice in a row, the pause drawn after the point) and the mascots' cheers every
// 25 s from 20 s, the lion first. The games differ in their pictures, what they make and how a
// pop sounds.
class BalloonSpawner : public engine::Component {
  public:
    static constexpr const char* kSpeedKey = "BalloonModeSpeed";
    static constexpr const char* kSpineTransition = "spineTransition";

    float SpawnminDelay = 1;
    float minSpeed = 10;
    float SpawnmaxDelay = 2;
    float maxSpeed = 15;
    int RandomSpawnPoint = 0;
    int SpineCharacterCount = 0;
    int PreviousSpawnPoint = 0;
    std::vector<engine::Vec3> spawnPoints;

    // Reads the speed row of the current child.
    virtual void CheckForSpeed();
    // One mascot cheer: the lion on an even count, the rabbit on an odd one.
    void spineTransition();
    void lionTransistion();
    void rabbitTransistion();

    // The speed row for a "BalloonModeSpeed" value: pause and rise bounds; false for any
    // value outside 1 to 3 (the defaults stay).
    struct Speed {
        float minDelay, maxDelay, minRise, maxRise;
    };
    static bool speedRow(int value, Speed& out);

    // A picture's name: the last part of its path ("Sprites/Balloons/Regular/01" → "01").
    static std::string pictureName(std::string_view spritePath);

    // Template form of the spawn points: "x,y,z;x,y,z;…".
    static engine::Status assignPoints(std::vector<engine::Vec3>& points, std::string_view text);

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

    // How many pictures (or fruits) a draw chooses from.
    virtual int pictureCount() const = 0;
    // Makes thing number `n` at `spawnPoints[RandomSpawnPoint]`.
    virtual void spawn(int n) = 0;
    // The game's name for its log lines.
    virtual const char* gameName() const = 0;

    // A copy of `templatePath` as the last child of the spawner at the current point, named
    // without "(Clone)"; none (logged) when it does not load.
    engine::Object* makeAtPoint(const std::string& templatePath);

    // A balloon from `templatePath` at the current point, its child "Image" showing `picture`
    // and its own rect the picture's, so the picture is what a finger touches.
    engine::Object* makeBalloon(const std::string& templatePath, const std::string& picture);
    // The rise to local y 1200 over a drawn rise time, wobbling once it has begun.
    void StartAnimation(engine::Object& balloon);

  private:
    engine::Co spawnCycle();
    int drawPicture();
    // A point other than the previous one; with one point that point, with none -1.
    int drawNextPoint();
    void showCloseControl();
};

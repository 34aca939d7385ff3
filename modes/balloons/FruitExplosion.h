#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Object;
class Rigidbody2D;
}  // namespace engine

// A thrown fruit: it flies up spinning and falls back; a pointer passing over it cuts it: it
// stops, splashes, sounds, and its pieces fly apart and drop; it is gone 15 s after the throw,
// or 4 s after the cut.
//
// The throw and the cut use the fruit's own physics numbers, in fruit units: one unit is 1/16
// of the play area's height, the origin is the play area's centre and gravity is 9.81 units/s².
// They are converted to the physics world's canvas units where they enter it; the spawner sets
// the world's gravity to 9.81 fruit units/s² while the game runs. A piece's push
// is the fruit's position in those units plus its side's offset, as the game always did.
class FruitExplosion : public engine::Component, public engine::IPointerEnterHandler {
  public:
    static constexpr const char* kDestroyObject = "DestroyObject";
    static constexpr float kUnitsPerHeight = 16;
    static constexpr float kGravity = 9.81f;
    static constexpr float kPieceGravity = 4.5f;
    static constexpr double kPieceDelay = 0.15;

    float delay = 15;
    std::vector<engine::Ref<engine::Object>> array_ParticleObject;
    engine::Ref<engine::Object> Shadow_Image;
    engine::Ref<engine::Object> SplashParticle;
    float InitMassValue = 1;
    float InitGravityValue = 1;
    bool _isDrag = true;

    void CheckForSpeed();
    void onPointerEnter(engine::PointerEventData& e) override;
    void DestroyObject();
    void OnclickGameobject() {}

  protected:
    void start() override;

  private:
    engine::Co destroyAfter();
    engine::Co OnExplode(engine::Ref<engine::Rigidbody2D> Explode);
    // The play area (the game's content root) and where the fruit is in fruit units.
    engine::Object* playArea() const;
    engine::Vec2 fruitPosition() const;
    float scale() const;
};

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Result.h"

namespace engine {

// A particle effect. It emits for `duration` seconds (over and over when looping); its last
// particles live `startLifetime` more, so it is alive until then. Play and stop reach the
// systems below it too, unless told otherwise. With playOnAwake it plays each time it is shown;
// hiding it clears it.
//
// While emitting it makes particles at `rate` per second and in its bursts, from its shape, each
// with a speed, lifetime, size, rotation, spin and colour drawn from their ranges; they fall
// with `gravity`, slow with `drag`, and scale and tint over their life. Particles live on the
// game clock (or the real one) in the canvas units of the effect's object, offset from it, and
// are drawn through the draw list as the sprite (a plain square without one). The chance comes
// from the engine's seeded random: one draw seeds each play, so a seed replays the same effect.
class ParticleSystem : public Component {
  public:
    enum class Shape { Point, Circle, Cone };
    struct Burst {
        float time = 0;  // seconds into the emission cycle
        int count = 0;
    };
    struct Particle {
        Vec2 position;  // offset from the effect's object, canvas units
        Vec2 velocity;  // units per second
        float age = 0, lifetime = 1;
        float size = 10, rotation = 0, spin = 0;
        Color color = Color::white();
    };

    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5;  // the longest a particle lives
    float lifetimeMin = 0;    // shortest; 0: every particle lives startLifetime
    Color startColor = Color::white();
    Color startColorMax = Color::white();  // with `colorRange`, the other end of the colours
    bool colorRange = false;
    bool emissionEnabled = true;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;

    float rate = 0;  // particles per second while emitting
    std::vector<Burst> bursts;
    Shape shape = Shape::Point;
    float radius = 0;         // circle: where particles start; cone: spread of the start points
    float angle = 180;        // cone: half the opening, degrees either side of up; circle: ignored
    Vec2 speed{0, 0};         // min, max, units per second, away from the centre (cone: along it)
    Vec2 size{10, 10};        // min, max, units
    Vec2 rotation{0, 0};      // start rotation, degrees
    Vec2 spin{0, 0};          // degrees per second
    float gravity = 0;        // units per second², downwards
    float drag = 0;           // fraction of the speed lost per second
    Vec2 sizeOverLife{1, 1};  // size factor at birth and at the end of life
    Color colorOverLife = Color::white();  // tint at the end of life (white at birth)
    std::string spritePath;
    int maxParticles = 200;

    // Starts from the beginning unless it is emitting already.
    void play(bool withChildren = true);
    // Stops emitting; what was emitted lives out its lifetime, unless `clear`.
    void stop(bool withChildren = true, bool clear = false);

    // Playing: started and neither stopped nor fully ended.
    bool isPlaying() const { return phase_ != Phase::Stopped && !stopCalled_; }
    bool isEmitting() const { return phase_ == Phase::Emitting; }
    bool isStopped() const { return phase_ == Phase::Stopped; }
    // Emitting, or particles still live (here or, with `withChildren`, below).
    bool isAlive(bool withChildren = true) const;
    // Seconds into the current emission cycle.
    double time() const { return time_; }

    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's size and tint at its age, as drawn.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

    // Template form of the bursts: "TIME:COUNT;…".
    static Result<std::vector<Burst>> parseBursts(std::string_view text);
    static Result<Shape> parseShape(std::string_view text);

    // Raised when the effect has fully ended: nothing emits and no particle is left.
    engine::Event<> onStopped;

    // "effect: NAME at (X, Y)", X and Y the object's place in window pixels (origin top left,
    // as in screenshots), when the trace is on.
    static void traceStart(std::string_view name, const Object& effect);
    // Set by the pool on the systems of its effects: they trace only when the pool spawns them.
    void setPooled() { pooled_ = true; }
    // One frame of the system: run in the frame's particles phase for each system whose
    // update ran in that frame.
    void stepFrame();
    // A spawned effect is traced as `name` at `at` in its first frame, once its caller has put
    // it where it shows.
    void traceSpawn(std::string name, const Object& at);

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    enum class Phase { Stopped, Emitting, Draining };
    void playSelf();
    void stopSelf(bool clear);
    void beginDraining(double alreadyPassed);
    void finish();
    // The topmost system of an effect made from a template traces the effect's start, once
    // it has run a frame where its maker put it.
    void traceIfEffectStart();
    void emitOver(double from, double to);
    void emit(int count);
    void simulate(double dt);
    Particle make();

    Phase phase_ = Phase::Stopped;
    double time_ = 0;
    double drainLeft_ = 0;
    bool emitted_ = false;
    bool stopCalled_ = false;
    bool pooled_ = false;
    bool tracePending_ = false;
    std::string spawnName_;
    Ref<Object> spawnAt_;
    double rateCarry_ = 0;
    std::vector<Particle> particles_;
    Random random_;
};

}  // namespace engine

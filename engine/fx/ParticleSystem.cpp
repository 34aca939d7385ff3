/*
 * Runs a particle effect through three phases: emitting, draining while the last particles live
 * out, and stopped. update() only queues the system; a frame hook later calls stepFrame() on the
 * queued ones. Each step first moves the existing particles, so new ones are first seen at age 0,
 * then emits for the slice of time just passed, and at the end of the cycle loops or starts
 * draining. A particle's random values come from random_, reseeded at each start, so the number
 * and order of draws decide what a seed replays.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
// Slack in seconds for comparing summed frame times, which rounding can leave just short of their
// mark: ten steps of 0.1 add up to slightly less than 1.
constexpr double kTimeEpsilon = 1e-9;

// The systems whose update ran this frame; they move together in the particles phase, after
// the scripts, sequences and tweens that place them.
struct ParticleFrame {
    std::vector<Ref<ParticleSystem>> due;
};

ParticleFrame& particleFrameOf(Engine& engine) {
    if (auto* frame = engine.service<ParticleFrame>()) return *frame;
    auto frame = std::make_shared<ParticleFrame>();
    engine.services().set(frame);
    engine.addFrameHook(FramePhase::Particles, [frame] {
        // The list is taken out before stepping, so a system queued while these run goes into the
        // next batch and can't disturb the loop.
        const auto due = std::move(frame->due);
        frame->due.clear();
        for (const auto& ref : due)
            if (ParticleSystem* system = ref.get()) system->stepFrame();
    });
    return *frame;
}
}  // namespace

void ParticleSystem::play(bool withChildren) {
    if (!withChildren) {
        playSelf();
        return;
    }
    for (auto* ps : object()->getComponentsInChildren<ParticleSystem>(true)) ps->playSelf();
}

void ParticleSystem::stop(bool withChildren, bool clear) {
    if (!withChildren) {
        stopSelf(clear);
        return;
    }
    for (auto* ps : object()->getComponentsInChildren<ParticleSystem>(true)) ps->stopSelf(clear);
}

bool ParticleSystem::isAlive(bool withChildren) const {
    if (!withChildren) return phase_ != Phase::Stopped;
    for (auto* ps : object()->getComponentsInChildren<ParticleSystem>(true))
        if (ps->phase_ != Phase::Stopped) return true;
    return false;
}

void ParticleSystem::traceStart(std::string_view name, const Object& effect) {
    if (!Trace::on()) return;
    const Vec3 world = worldPosition(&effect);
    const Vec2 screen =
        Screen::toWindowPixels(effect.engine(), canvasToScreen(&effect, {world.x, world.y}));
    Trace::write("effect: " + std::string(name) + " at (" +
                 std::to_string(static_cast<long>(std::lround(screen.x))) + ", " +
                 std::to_string(static_cast<long>(std::lround(screen.y))) + ")");
}

// Only notes the name and place; a later stepFrame() writes the line. If `at` is gone by then, the
// system's own object gives the place.
void ParticleSystem::traceSpawn(std::string name, const Object& at) {
    if (!Trace::on()) return;
    spawnName_ = std::move(name);
    spawnAt_ = Ref<Object>(const_cast<Object*>(&at));
    tracePending_ = true;
}

void ParticleSystem::traceIfEffectStart() {
    tracePending_ = false;
    // A pooled system reports only with a name from traceSpawn(); clearing it afterwards keeps a
    // replay silent until the next spawn.
    if (pooled_) {
        if (spawnName_.empty()) return;
        const Object* at = spawnAt_.get() ? spawnAt_.get() : object();
        traceStart(spawnName_, *at);
        spawnName_.clear();
        return;
    }
    for (const Object* p = object()->parent(); p; p = p->parent())
        if (p->getComponent<ParticleSystem>()) return;  // part of a bigger effect
    std::string_view name = object()->name();
    constexpr std::string_view kClone = "(Clone)";
    if (name.ends_with(kClone)) name.remove_suffix(kClone.size());
    traceStart(name, *object());
}

// Restarting while draining is allowed: the particles still alive stay, and the cycle begins again
// at 0.
void ParticleSystem::playSelf() {
    if (phase_ == Phase::Emitting) return;
    if (Trace::on()) tracePending_ = true;
    phase_ = Phase::Emitting;
    time_ = 0;
    emitted_ = false;
    stopCalled_ = false;
    rateCarry_ = 0;
    random_.seed(static_cast<std::uint64_t>(engine().random().range(0, INT_MAX)));
}

void ParticleSystem::stopSelf(bool clear) {
    if (phase_ == Phase::Stopped) return;
    stopCalled_ = true;
    if (clear) {
        particles_.clear();
        finish();
        return;
    }
    if (phase_ == Phase::Emitting) beginDraining(0);
}

void ParticleSystem::beginDraining(double alreadyPassed) {
    phase_ = Phase::Draining;
    drainLeft_ = startLifetime - alreadyPassed;
    if (!emitted_ || drainLeft_ <= kTimeEpsilon) finish();
}

// The phase is set and the particles are gone before the event is raised, so a listener sees a
// stopped system and may call play() from inside it. Callers leave the state alone after this, or
// they would overwrite such a restart.
void ParticleSystem::finish() {
    phase_ = Phase::Stopped;
    particles_.clear();
    onStopped.raise();
}

void ParticleSystem::onEnable() {
    if (playOnAwake) playSelf();
}

// Goes straight to Stopped without finish(), so hiding an effect does not raise onStopped.
void ParticleSystem::onDisable() {
    // A hidden effect keeps no particles; shown again it starts over.
    phase_ = Phase::Stopped;
    time_ = 0;
    stopCalled_ = false;
    particles_.clear();
}

void ParticleSystem::update() {
    particleFrameOf(engine()).due.emplace_back(this);
}

void ParticleSystem::stepFrame() {
    if (tracePending_) traceIfEffectStart();
    const Clock& clock = engine().clock();
    double dt = (useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime()) * simulationSpeed;
    simulate(dt);
    if (phase_ == Phase::Emitting) {
        const double from = time_;
        time_ += dt;
        if (emissionEnabled) {
            emitted_ = true;
            emitOver(from, std::min(time_, static_cast<double>(duration)));
        }
        if (time_ >= duration - kTimeEpsilon) {
            // With duration 5, a step of 0.3 from 4.9 reaches 5.2: 4.9 to 5 was emitted above, and
            // 0 to 0.2 of the next cycle is emitted here. A duration of 0 can't loop, as fmod by 0
            // gives NaN, and goes on to drain.
            if (loop && duration > 0) {
                time_ = std::fmod(time_, static_cast<double>(duration));
                if (emissionEnabled) emitOver(0, time_);
            } else {
                const double over = time_ - duration;
                time_ = duration;
                beginDraining(over > 0 ? over : 0);
            }
        }
        return;
    }
    if (phase_ == Phase::Draining) {
        drainLeft_ -= dt;
        if (drainLeft_ <= kTimeEpsilon) finish();
    }
}

// ---- particles ----

void ParticleSystem::emitOver(double from, double to) {
    // The window is half-open, so a burst on the border of two steps belongs to the later one:
    // with steps 0.4 to 0.5 and 0.5 to 0.6, a burst at 0.5 fires in the second.
    for (const Burst& b : bursts)
        if (b.time >= from - kTimeEpsilon && b.time < to - kTimeEpsilon) emit(b.count);
    if (from == 0 && to == 0)  // a zero-length cycle still fires its bursts at 0
        for (const Burst& b : bursts)
            if (b.time <= kTimeEpsilon) emit(b.count);
    if (rate > 0 && to > from) {
        // Fractions carry over, or low rates would never emit: at 10 per second and steps of
        // 0.016, each adds 0.16, and the seventh reaches 1.12, emits one and keeps 0.12.
        rateCarry_ += rate * (to - from);
        const int n = static_cast<int>(rateCarry_);
        rateCarry_ -= n;
        emit(n);
    }
}

// At maxParticles the rest of the count is dropped, not kept for later.
void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
        particles_.push_back(make());
}

ParticleSystem::Particle ParticleSystem::make() {
    constexpr float kRad = std::numbers::pi_v<float> / 180;
    Particle p;
    float direction = 90;  // degrees, up
    switch (shape) {
        case Shape::Point:
            direction = random_.range(0.0f, 360.0f);
            break;
        case Shape::Circle: {
            direction = random_.range(0.0f, 360.0f);
            // The square root spreads the starts evenly over the disc: a draw of 0.25 gives half
            // the radius, which encloses a quarter of the area. The velocity uses the same
            // direction, so the particle flies straight out.
            const float r = radius * std::sqrt(random_.value());
            p.position = {r * std::cos(direction * kRad), r * std::sin(direction * kRad)};
            break;
        }
        case Shape::Cone:
            direction = 90 + random_.range(-angle, angle);
            p.position = {random_.range(-radius, radius), 0};
            break;
    }
    const float v = random_.range(speed.x, speed.y);
    p.velocity = {v * std::cos(direction * kRad), v * std::sin(direction * kRad)};
    p.lifetime = lifetimeMin > 0 ? random_.range(lifetimeMin, startLifetime) : startLifetime;
    p.size = random_.range(size.x, size.y);
    p.rotation = random_.range(rotation.x, rotation.y);
    p.spin = random_.range(spin.x, spin.y);
    if (colorRange) {
        const float t = random_.value();
        p.color = {lerp(startColor.r, startColorMax.r, t), lerp(startColor.g, startColorMax.g, t),
                   lerp(startColor.b, startColorMax.b, t), lerp(startColor.a, startColorMax.a, t)};
    } else {
        p.color = startColor;
    }
    return p;
}

void ParticleSystem::simulate(double dt) {
    if (particles_.empty() || dt <= 0) return;
    const float t = static_cast<float>(dt);
    // Clamped at 0, since a large drag * t would otherwise turn the velocity round: drag 4 over
    // 0.5 seconds gives 1 - 2 = -1.
    const float keep = std::max(0.0f, 1 - drag * t);
    for (Particle& p : particles_) {
        p.age += t;
        p.velocity.y -= gravity * t;
        p.velocity = {p.velocity.x * keep, p.velocity.y * keep};
        p.position = {p.position.x + p.velocity.x * t, p.position.y + p.velocity.y * t};
        p.rotation += p.spin * t;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

// A lifetime of 0 or less counts as the end of life, which avoids dividing by it. Size 10 with
// sizeOverLife from 1 to 0 is 5 at half its life.
float ParticleSystem::sizeOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
    return p.size * lerp(sizeOverLife.x, sizeOverLife.y, t);
}

Color ParticleSystem::colorOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
    const Color& e = colorOverLife;
    return {p.color.r * lerp(1, e.r, t), p.color.g * lerp(1, e.g, t), p.color.b * lerp(1, e.b, t),
            p.color.a * lerp(1, e.a, t)};
}

// "0:10;1.5:5" gives 10 particles at 0 and 5 at 1.5 seconds. One bad part fails the whole text;
// empty text means no bursts.
Result<std::vector<ParticleSystem::Burst>> ParticleSystem::parseBursts(std::string_view text) {
    std::vector<Burst> out;
    if (text.empty()) return out;
    for (const std::string& part : parse::splitList(text, ';')) {
        const auto colon = part.find(':');
        if (colon == std::string::npos) return Error{"a burst is TIME:COUNT, not '" + part + "'"};
        auto time = parse::toFloat(std::string_view(part).substr(0, colon));
        auto count = parse::toInt(std::string_view(part).substr(colon + 1));
        if (!time || !count || *time < 0 || *count < 0)
            return Error{"a burst is TIME:COUNT, not '" + part + "'"};
        out.push_back({*time, *count});
    }
    return out;
}

Result<ParticleSystem::Shape> ParticleSystem::parseShape(std::string_view text) {
    if (text == "Point") return Shape::Point;
    if (text == "Circle") return Shape::Circle;
    if (text == "Cone") return Shape::Cone;
    return Error{"a particle shape is Point, Circle or Cone, not '" + std::string(text) + "'"};
}

}  // namespace engine

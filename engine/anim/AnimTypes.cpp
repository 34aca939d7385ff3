/*
 * Tells the component registry which animation and particle components exist and which named
 * fields each one accepts. A plain field is tied straight to a member, while a custom field runs a
 * handler that checks or converts the text first. Each handler returns its error before it changes
 * the component, so a rejected value leaves the earlier one in place. The quoted names are what a
 * field is looked up by and often differ from the member's name, so renaming a member is harmless
 * but changing a quoted name is not.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/anim/TweenAnimation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/fx/ParticlePool.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

void registerAnimTypes(ComponentRegistry& registry) {
    registry.add<Animator>(
        "Animator", [](Fields<Animator>& f) { f.field("controller", &Animator::controllerPath); });
    // The names "animation" and "loop" set the starting values, startingAnimation and
    // startingLoop.
    registry.add<SkeletonAnimation>("SkeletonAnimation", [](Fields<SkeletonAnimation>& f) {
        f.field("skeleton", &SkeletonAnimation::skeletonDataPath)
            .field("animation", &SkeletonAnimation::startingAnimation)
            .field("loop", &SkeletonAnimation::startingLoop)
            .field("timeScale", &SkeletonAnimation::timeScale)
            .field("unscaledTime", &SkeletonAnimation::unscaledTime);
    });
    // Registered by name alone, with no fields to set.
    registry.add<SkeletonPose>("SkeletonPose");
    registry.add<TweenAnimation>("TweenAnimation", [](Fields<TweenAnimation>& f) {
        f.custom("property",
                 [](TweenAnimation& a, std::string_view v) -> Status {
                     // Checked here so that a misspelt property is reported with its text when the
                     // field is set.
                     if (!TweenAnimation::knownProperty(v))
                         return Error{"property: unknown \"" + std::string(v) + "\""};
                     // The view is copied into a string of its own, because the text behind it
                     // need not outlive this call.
                     a.property = std::string(v);
                     return {};
                 })
            .custom("ease",
                    [](TweenAnimation& a, std::string_view v) -> Status {
                        // Serves only as the output of the check: the component keeps the ease as
                        // text, and the parsed value is dropped.
                        Ease e;
                        if (!TweenAnimation::parseEase(v, e))
                            return Error{"ease: unknown \"" + std::string(v) + "\""};
                        a.ease = std::string(v);
                        return {};
                    })
            .field("end", &TweenAnimation::end)
            .field("duration", &TweenAnimation::duration)
            .field("delay", &TweenAnimation::delay)
            .field("id", &TweenAnimation::id)
            .field("autoPlay", &TweenAnimation::autoPlay);
    });
    // Here too some names differ from their members: "emission" sets emissionEnabled,
    // "unscaledTime" sets useUnscaledTime and "sprite" sets spritePath.
    registry.add<ParticleSystem>("ParticleSystem", [](Fields<ParticleSystem>& f) {
        f.field("duration", &ParticleSystem::duration)
            .field("loop", &ParticleSystem::loop)
            .field("playOnAwake", &ParticleSystem::playOnAwake)
            .field("startLifetime", &ParticleSystem::startLifetime)
            .field("startColor", &ParticleSystem::startColor)
            .field("emission", &ParticleSystem::emissionEnabled)
            .field("simulationSpeed", &ParticleSystem::simulationSpeed)
            .field("unscaledTime", &ParticleSystem::useUnscaledTime)
            .field("lifetimeMin", &ParticleSystem::lifetimeMin)
            .custom("startColorMax",
                    [](ParticleSystem& p, std::string_view v) -> Status {
                        auto c = parse::toColor(v);
                        if (!c) return c.error();
                        p.startColorMax = *c;
                        // Giving a second colour is what switches the range on. There is no
                        // separate field for the flag, and a colour that does not parse returns
                        // above without raising it.
                        p.colorRange = true;
                        return {};
                    })
            .field("rate", &ParticleSystem::rate)
            .custom("bursts",
                    [](ParticleSystem& p, std::string_view v) -> Status {
                        auto b = ParticleSystem::parseBursts(v);
                        if (!b) return b.error();
                        // The parsed list replaces the whole earlier one, so setting "bursts"
                        // twice keeps the second list and does not join them.
                        p.bursts = *b;
                        return {};
                    })
            .custom("shape",
                    [](ParticleSystem& p, std::string_view v) -> Status {
                        auto s = ParticleSystem::parseShape(v);
                        if (!s) return s.error();
                        // Assigned only after the text parsed, so an unknown shape passes on the
                        // parser's error and keeps the current shape.
                        p.shape = *s;
                        return {};
                    })
            .field("radius", &ParticleSystem::radius)
            .field("angle", &ParticleSystem::angle)
            .field("speed", &ParticleSystem::speed)
            .field("size", &ParticleSystem::size)
            .field("rotation", &ParticleSystem::rotation)
            .field("spin", &ParticleSystem::spin)
            .field("gravity", &ParticleSystem::gravity)
            .field("drag", &ParticleSystem::drag)
            .field("sizeOverLife", &ParticleSystem::sizeOverLife)
            .field("colorOverLife", &ParticleSystem::colorOverLife)
            .field("sprite", &ParticleSystem::spritePath)
            .field("maxParticles", &ParticleSystem::maxParticles);
    });
    registry.add<ParticlePool>("ParticlePool", [](Fields<ParticlePool>& f) {
        // "name" fills poolName, the pool's own name.
        f.field("name", &ParticlePool::poolName).field("effects", &ParticlePool::effects);
    });
}

}  // namespace engine

/*
 * Pops a regular balloon in a single step when a pointer enters high enough: motion stops, the
 * effect and the fade start, the short countdown begins and the spawner plays its sound. No step
 * waits for a tween.
 */
#include "modes/balloons/BalloonExplosion.h"

#include <map>

#include "engine/ui/EventData.h"
#include "modes/balloons/RegularBalloonSpawner.h"

const char* BalloonExplosion::effectFor(std::string_view pictureName) {
    static const std::map<std::string_view, const char*, std::less<>> kEffects = {
        {"01", "balloon blast-pink"},      {"02", "balloon blast-orange"},
        {"03", "balloon blast-red"},       {"04", "balloon blast-green"},
        {"05", "balloon blast-aquaGreen"}, {"06", "balloon blast-blue"},
        {"07", "balloon blast-yellow"},    {"08", "balloon blast-purple"},
        {"09", "balloon blast-green"},     {"10", "balloon blast-orange"},
    };
    auto found = kEffects.find(pictureName);
    return found == kEffects.end() ? "balloon blast-pink" : found->second;
}

void BalloonExplosion::onPointerEnter(engine::PointerEventData& e) {
    // The height must be strictly greater: y 35 does not pop, y 36 does. An entry that is too low
    // leaves the flag set, so a later, higher entry can still pop the balloon.
    if (!(e.position.y > _defaultVectorPostion.y) || !_isDrag) return;
    _isDrag = false;
    stopTweens();
    setButtonInteractable(false);
    SpawnedParticle(particleNumber);
    Destroyobject(static_cast<float>(kPoppedLife));
    if (RegularBalloonSpawner* spawner = RegularBalloonSpawner::Instance->get())
        spawner->PlayClip();
}

void BalloonExplosion::SpawnedParticle(const std::string& name) {
    showPoolEffect(effectFor(name));
    fadeOutImage();
}

/*
 * Pops an animal balloon as a chain of timed steps: the entering pointer starts a squash tween,
 * its completion shows the effect and starts a swell, and the swell's completion starts the
 * countdown to destruction. Each completion reaches the balloon through a Ref and checks it, since
 * the balloon can be destroyed while a tween is still running. The picture's name, set by the
 * spawner, selects the effect.
 */
#include "modes/balloons/AnimalBalloonExplosion.h"

#include <map>

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "modes/balloons/AnimalballoonSpawner.h"

const char* AnimalBalloonExplosion::effectFor(std::string_view pictureName) {
    // Names match exactly, case included: "Penguin_balloon" has a small b where the other keys
    // have a capital. A picture that is not listed gets the regular pink burst.
    static const std::map<std::string_view, const char*, std::less<>> kEffects = {
        {"Lion_Balloon", "animal_balloon blast-orange"},
        {"Cat_Balloon", "animal_balloon blast-orange"},
        {"Geraffe_Balloon", "animal_balloon blast-orange"},
        {"Dog_Balloon", "animal_balloon blast-brown"},
        {"Monkey_Balloon", "animal_balloon blast-brown"},
        {"Tiger_Balloon", "animal_balloon blast-yellow"},
        {"Bee_Balloon", "animal_balloon blast-yellow"},
        {"Frob_Balloon", "animal_balloon blast-green"},
        {"Panda_Balloon", "animal_balloon blast-white"},
        {"Penguin_balloon", "animal_balloon blast-white"},
        {"Rabbit_Balloon", "animal_balloon blast-pink"},
    };
    auto found = kEffects.find(pictureName);
    return found == kEffects.end() ? "balloon blast-pink" : found->second;
}

void AnimalBalloonExplosion::onPointerEnter(engine::PointerEventData&) {
    if (!_isDrag) return;
    // Cleared before the first tween starts, so entering again during the 0.1 s squash cannot
    // begin a second chain.
    _isDrag = false;
    stopTweens();
    engine::Object* img = image();
    engine::Ref<AnimalBalloonExplosion> self(this);
    if (AnimalballoonSpawner* spawner = AnimalballoonSpawner::Instance->get()) spawner->PlayClip();
    auto burst = [self] {
        AnimalBalloonExplosion* b = self.get();
        if (!b) return;
        b->SpawnedParticle(b->particleNumber);
        b->setButtonInteractable(false);
        engine::Object* image = b->image();
        auto restart = [self] {
            if (AnimalBalloonExplosion* balloon = self.get())
                balloon->Destroyobject(static_cast<float>(kPoppedLife));
        };
        // The 2 s countdown replaces the 15 s one only here, after the swell, so a popped balloon
        // goes about 0.1 + 0.2 + 2 = 2.3 s after the pointer entered.
        if (image)
            engine::doPunchScale(*image, {0.2f, 0.2f, 0.2f}, kSwell, 0, 0).onComplete(restart);
        else
            restart();
    };
    // Without an "Image" child there is nothing to tween, so the steps run at once and the balloon
    // still gets its short countdown.
    if (img)
        engine::doPunchScale(*img, {-0.2f, -0.2f, 0.2f}, kSquash, 0, 0).onComplete(burst);
    else
        burst();
}

void AnimalBalloonExplosion::SpawnedParticle(const std::string& name) {
    showPoolEffect(effectFor(name));
    fadeOutImage();
}

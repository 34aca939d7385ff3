/*
 * Turns a press on a drum kit part into motion, a ring effect and a sound. The name of the object
 * under the pointer selects the motion, and the clip then plays whichever branch was taken.
 * Releasing or leaving the part runs pedalUp, which acts on pedals alone.
 */
#include "music/instruments/DrumHandler.h"

#include "engine/anim/TweenAnimation.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"

void DrumHandler::start() {
    thisAudioSource = object()->getComponentInParent<engine::AudioSource>();
    image_ = object()->getComponent<engine::Image>();
}

namespace {
// Down and back up, each half in 0.1 s.
void bounce(engine::Object& o, float to) {
    // The second half starts after this function has returned, so the object is held by a weak
    // reference and checked again.
    engine::Ref<engine::Object> self(&o);
    engine::doScale(o, to, 0.1).onComplete([self] {
        if (engine::Object* s = self.get()) engine::doScale(*s, 1.0f, 0.1);
    });
}
}  // namespace

void DrumHandler::onPointerDown(engine::PointerEventData& e) {
    engine::Object* hit = e.pointerCurrentRaycast.get();
    if (!hit) return;
    const std::string& name = hit->name();
    // The whole part shrinks to 0.97 and its skin to 0.9 of its own size, so the skin visibly dips
    // further, to about 0.87 overall.
    if (name == "Img-Center") {
        bounce(*object(), Press_DrumScale);
        if (engine::Object* skin = object()->find("Img-Center")) bounce(*skin, Press_DrumNetScale);
        SpawnParticle();
    } else if (name.find("Cymbal") != std::string::npos) {
        engine::TweenAnimation::restartById(*object(), kCymbalAnim);
        SpawnParticle();
    } else if (name.find("PedalStep") != std::string::npos) {
        if (engine::Image* img = image_.get()) img->color = Press_PedalColor;
        engine::doScaleY(*object(), 1.1f, 0.1);
        engine::doAnchorPosY(*object(), 78, 0.1);
    }
    if (engine::AudioSource* source = thisAudioSource.get()) {
        source->playOneShot(thisInstru_Sound);
    } else {
        noSource_.error("music room: the drum part " + objectName() + " has no audio source");
    }
}

void DrumHandler::pedalUp() {
    // Release and exit can both arrive for one press. The targets are absolute values, so running
    // twice ends in the same pose.
    if (objectName().find("Pedal") == std::string::npos) return;
    if (engine::Image* img = image_.get()) img->color = engine::Color::white();
    engine::doScaleY(*object(), 1, 0.1);
    engine::doAnchorPosY(*object(), 81, 0.1);
}

void DrumHandler::onPointerUp(engine::PointerEventData&) {
    pedalUp();
}
void DrumHandler::onPointerExit(engine::PointerEventData&) {
    pedalUp();
}

void DrumHandler::SpawnParticle() {
    ParticleObj = instruments::spawnCopy(Ring_particleObj, *object(), {0, 15, -1});
}

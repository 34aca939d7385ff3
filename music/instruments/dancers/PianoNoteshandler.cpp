/*
 * Shows a piano key as pressed or released and reports that it was played. Enter and down both
 * press, up and exit both release, but only enter raises the event, so a touch that enters and
 * then goes down is reported once.
 */
#include "music/instruments/dancers/PianoNoteshandler.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "foundation/effects/ParticleSpawner.h"

void PianoNoteshandler::press() {
    if (engine::Object* picture = object()->find("Image_colorImage"))
        engine::doScale(*picture, ColorImageScale, 0.1);
    if (engine::Object* flash = ParticleSpawner::Spawn(kKeyFlash, {}, object()).get()) {
        flash->transform().anchoredPosition = {0, 0};
        flash->transform().localPosition.z = 0;
        flash->setActive(true);
    }
}

void PianoNoteshandler::release() {
    // Up followed by exit runs this twice; the target is a fixed scale of 1, so the result is the
    // same.
    if (engine::Object* picture = object()->find("Image_colorImage"))
        engine::doScale(*picture, engine::Vec3{1, 1, 1}, 0.1);
}

void PianoNoteshandler::onPointerEnter(engine::PointerEventData&) {
    press();
    OnNotesClick->raise();
}

void PianoNoteshandler::onPointerDown(engine::PointerEventData&) {
    press();
}
void PianoNoteshandler::onPointerUp(engine::PointerEventData&) {
    release();
}
void PianoNoteshandler::onPointerExit(engine::PointerEventData&) {
    release();
}

/*
 * Runs the press and release cycle shared by the saxophone, trumpet and xylophone keys, with the
 * subclasses supplying looks, timings and the place of the digit. Entry sets the pressed look,
 * reads the number, throws the particle and announces the number, in that order. Exit starts a
 * coroutine that raises _isAnimationStart, and until it falls again enter, down and exit are all
 * ignored.
 */
#include "music/instruments/WindKeyHandler.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"

void WindKeyHandler::start() {
    image_ = object()->getComponent<engine::Image>();
}

std::string WindKeyHandler::numberSource(engine::PointerEventData& e) const {
    // The name read is that of the parent of whatever the pointer hit, which need not be this
    // key's own parent; the key itself stands in when nothing was hit.
    engine::Object* hit = e.pointerCurrentRaycast.get();
    if (!hit) hit = object();
    return hit->parent() ? hit->parent()->name() : std::string();
}

void WindKeyHandler::throwParticle() {
    instruments::spawnCopy(Press_Particle, *object(), {0, 0, 0});
}

void WindKeyHandler::onPointerEnter(engine::PointerEventData& e) {
    if (_isAnimationStart) return;
    pressLook();
    const std::string name = numberSource(e);
    // With index 5, a name such as "abcde3" gives 3; a shorter name or a letter at that place
    // gives none.
    auto digit = instruments::digitAt(name, digitIndex());
    if (!digit)
        badName_.error("music room: \"" + name + "\" carries no key number at index " +
                       std::to_string(digitIndex()));
    soundClipNum = digit ? *digit : -1;
    throwParticle();
    announce(soundClipNum);
}

void WindKeyHandler::onPointerDown(engine::PointerEventData&) {
    // The saxophone answers false here and changes its look on entry alone; the trumpet and
    // xylophone press again on down.
    if (_isAnimationStart || !pressesOnDown()) return;
    pressLook();
}

void WindKeyHandler::onPointerExit(engine::PointerEventData&) {
    if (_isAnimationStart) return;
    startCoroutine(playAnimation());
}

engine::Co WindKeyHandler::playAnimation() {
    // Set before the first wait, so a second exit can't start another release alongside this one.
    _isAnimationStart = true;
    releaseTweens();
    co_await engine::nextFrame();
    if (engine::Image* img = image()) img->color = releaseColor();
    // An entry during this wait is dropped, not queued: a pointer that comes straight back has to
    // leave and enter again to sound the key.
    co_await engine::waitForSeconds(busyAfterRelease());
    _isAnimationStart = false;
}

void SaxophoneBtnHandler::pressLook() {
    engine::doScale(*object(), engine::Vec3{1.037f, 0.9f, 0}, 0.1);
    engine::doAnchorPosY(*object(), 16, 0.1);
}

void SaxophoneBtnHandler::releaseTweens() {
    engine::doAnchorPosY(*object(), 35, 0.1);
    engine::Ref<engine::Object> self(object());
    const engine::Vec3 rest = Release_btnScale;
    // The release has two steps of 0.05 s, first to a wide, flat shape and then to rest, 0.1 s in
    // total. The callback holds a Ref and a copy of the scale, so it doesn't touch the key if that
    // has gone by then.
    engine::doScale(*object(), engine::Vec3{1.05f, 0.9f, 0}, 0.05).onComplete([self, rest] {
        if (engine::Object* o = self.get()) engine::doScale(*o, rest, 0.05);
    });
}

void TrumpetBtnHandler::pressLook() {
    engine::doScale(*object(), Press_btnScale, 0.15);
    engine::doAnchorPosY(*object(), 15, 0.15);
    if (engine::Image* img = image()) img->color = Press_btnColor;
}

// The colour is left out here because playAnimation sets it from releaseColor a frame later.
void TrumpetBtnHandler::releaseTweens() {
    engine::doAnchorPosY(*object(), 35, 0.15);
    engine::doScale(*object(), Release_btnScale, 0.15);
}

void XylophoneBarHandler::pressLook() {
    engine::doScale(*object(), Press_btnScale, 0.15);
    if (engine::Image* img = image()) img->color = Press_BarsColor;
}

void XylophoneBarHandler::releaseTweens() {
    engine::doScale(*object(), Release_btnScale, 0.15);
}

// Replaces the base version in order to tint the copy, so that one template can serve bars of
// different colours.
void XylophoneBarHandler::throwParticle() {
    engine::Object* copy = instruments::spawnCopy(Press_Particle, *object(), {0, 0, 0});
    // Stored even when no copy was made, so the field doesn't keep an earlier bar press's copy.
    PaticleColorObj = copy;
    if (!copy) return;
    for (auto* system : copy->getComponentsInChildren<engine::ParticleSystem>(true))
        system->startColor = particle_Color;
}

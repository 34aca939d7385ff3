/*
 * Turns key and bar events into sound, and for the two wind instruments also into movement and
 * particles. While a panel is enabled it listens to its handler's class-wide event, and every
 * number received ends up in playNote. On the wind path OnNotesClicked first runs the pulse, then
 * the particle coroutine, then the sound, so a note held back by the particle cooldown is still
 * heard.
 */
#include "music/instruments/WindPlayer.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "music/instruments/WindKeyHandler.h"

void KeyPlayer::playNote(int number) {
    auto clip = instruments::clipAt(clips, number);
    if (!clip) return;  // the key logged its bad name; a number past the list is template data
    ClipToBePlayed = clip;
    startCoroutine(instruments::playOneShotAfter(thisAudioSource, clip, 0));
}

void WindPlayer::onEnable() {
    // Disabling the panel during the cooldown cuts the coroutine before it raises the flag again.
    // Without this line such a panel would come back with no more particles.
    isShowParticles = true;
    KeyPlayer::onEnable();
}

void WindPlayer::OnNotesClicked(int number) {
    pulse();
    startCoroutine(NotesParticleSpawer());
    playNote(number);
}

engine::Co WindPlayer::NotesParticleSpawer() {
    if (!isShowParticles) co_return;
    // Lowered before the wait, so a note 0.2 s after a burst returns at the check above.
    isShowParticles = false;
    if (engine::Object* parent = particleParent())
        ParticleObj = instruments::spawnCopy(Particle_MusicalNotes, *parent, particlePosition());
    co_await engine::waitForSeconds(kParticleCooldown);
    isShowParticles = true;
}

namespace {
// Each part back to 1 on every axis when the ring's tween completes.
void pulseBack(engine::Ref<engine::Object> body, engine::Ref<engine::Object> base,
               engine::Ref<engine::Object> ring, double t) {
    if (engine::Object* o = body.get()) engine::doScaleX(*o, 1, t);
    if (engine::Object* o = base.get()) engine::doScale(*o, 1.0f, t);
    if (engine::Object* o = ring.get()) engine::doScale(*o, 1.0f, t);
}
}  // namespace

void Trumpet_Play::pulse() {
    if (engine::Object* o = TrumpetBody.get()) engine::doScaleX(*o, 0.997f, timeForAnim);
    if (engine::Object* o = Front_base.get())
        engine::doScale(*o, engine::Vec3{1.01f, 1.04f, 0}, timeForAnim);
    if (engine::Object* o = Front_ring.get()) {
        // The callback holds copies of the references and the time, not the player. The parts are
        // looked up again when the tween ends, as one may be gone by then.
        auto body = TrumpetBody, base = Front_base, ring = Front_ring;
        const double t = timeForAnim;
        engine::doScale(*o, engine::Vec3{1.01f, 1.07f, 0}, t).onComplete([=] {
            pulseBack(body, base, ring, t);
        });
    }
}

void Saxophone_Play::pulse() {
    if (engine::Object* o = TrumpetBody.get()) engine::doScaleX(*o, 0.996f, timeForAnim);
    if (engine::Object* o = Front_ring.get()) {
        auto body = TrumpetBody, ring = Front_ring;
        const double t = timeForAnim;
        engine::doScale(*o, engine::Vec3{1.03f, 1.02f, 0}, t).onComplete([=] {
            // The empty reference stands for the base, which this pulse does not scale; pulseBack
            // skips it.
            pulseBack(body, {}, ring, t);
        });
    }
}

void Trumpet_Play::joinKeys() {
    TrumpetBtnHandler::OnNotesClick->join([this](int n) { OnNotesClicked(n); }, this);
}
// The owner given here must be the one given to join, since the joined lambda holds a bare pointer
// to this player.
void Trumpet_Play::leaveKeys() {
    TrumpetBtnHandler::OnNotesClick->leaveAll(this);
}

void Saxophone_Play::joinKeys() {
    SaxophoneBtnHandler::OnNotesClick->join([this](int n) { OnNotesClicked(n); }, this);
}
void Saxophone_Play::leaveKeys() {
    SaxophoneBtnHandler::OnNotesClick->leaveAll(this);
}

void Xylophone_Play::joinKeys() {
    XylophoneBarHandler::OnBarsTab->join([this](int n) { OnBarTabSound(n); }, this);
}
void Xylophone_Play::leaveKeys() {
    XylophoneBarHandler::OnBarsTab->leaveAll(this);
}

/*
 * Runs a string's reactions in order when the pointer enters it. Only the particle burst waits for
 * a cooldown, so quick entries still shake the string and announce its clip.
 */
#include "music/instruments/WireHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "music/instruments/InstrumentSupport.h"

void WireHandler::onPointerEnter(engine::PointerEventData&) {
    if (engine::Animator* shake = Wire_Animator.get();
        shake && shake->object()->activeInHierarchy())
        shake->setTrigger(shakeTrigger());
    announce(ClipNum);
    startCoroutine(spawnMusicNotesParticle());
}

engine::Co WireHandler::spawnMusicNotesParticle() {
    if (!isShowParticles) co_return;
    isShowParticles = false;
    engine::Object* holder = MusicNotesParentObj.get();
    // Without a holder the notes appear under the string itself.
    instruments::spawnCopy(Particle_BtnPress, holder ? *holder : *object(), {0, 0, -1});
    co_await engine::waitForSeconds(particleCooldown());
    isShowParticles = true;
}

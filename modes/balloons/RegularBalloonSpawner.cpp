/*
 * Makes balloons from one template with a chosen picture, and plays the sounds of a pop. The
 * picture's name is handed to the balloon before its animation starts. The pop sound goes out at
 * once, while the tune waits in a coroutine.
 */
#include "modes/balloons/RegularBalloonSpawner.h"

#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "foundation/audio/AudioManager.h"
#include "modes/balloons/BalloonExplosion.h"

void RegularBalloonSpawner::awake() {
    if (!Instance->get()) Instance = engine::Ref<RegularBalloonSpawner>(this);
    BalloonSpawner::awake();
}

void RegularBalloonSpawner::SpawnRandomRegular(int n) {
    if (n < 0 || n >= static_cast<int>(arrayOfRegularSprites.size())) return;
    const std::string& picture = arrayOfRegularSprites[static_cast<size_t>(n)];
    engine::Object* balloon = makeBalloon(RegularBalloon, picture);
    if (!balloon) return;
    if (auto* b = balloon->getComponent<BalloonExplosion>())
        b->particleNumber = pictureName(picture);
    StartAnimation(*balloon);
}

void RegularBalloonSpawner::PlayClip() {
    if (!AudioManager::Instance()->SoundStatus) return;
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    if (DefaultSound) source->playOneShot(DefaultSound);
    if (lstAudioToPlay.empty()) return;
    ClipRef tune = lstAudioToPlay[static_cast<size_t>(SoundCount)];
    // Wraps round the list: with three tunes the index runs 0, 1, 2, 0. Sound switched off returns
    // earlier, so a silent pop doesn't advance the melody.
    SoundCount = (SoundCount + 1) % static_cast<int>(lstAudioToPlay.size());
    source->setClip(nullptr);
    startCoroutine(playTune(std::move(tune)));
}

engine::Co RegularBalloonSpawner::playTune(ClipRef tune) {
    co_await engine::waitForSeconds(kTuneDelay);
    // Looked up again, because the source may have gone during the wait.
    engine::AudioSource* source = audioSource.get();
    if (!source) co_return;
    source->setClip(tune);
    source->play();
}

/*
 * Supplies the animal pictures to the shared spawn cycle and plays the pop sound that the balloons
 * request through the class-wide instance.
 */
#include "modes/balloons/AnimalballoonSpawner.h"

#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "foundation/audio/AudioManager.h"
#include "modes/balloons/AnimalBalloonExplosion.h"

void AnimalballoonSpawner::awake() {
    // The first living spawner keeps the place; a later one takes it only when the reference is
    // empty.
    if (!Instance->get()) Instance = engine::Ref<AnimalballoonSpawner>(this);
    BalloonSpawner::awake();
}

void AnimalballoonSpawner::onEnable() {
    BalloonSpawner::onEnable();
    thisAudioSource = object()->getComponent<engine::AudioSource>();
}

void AnimalballoonSpawner::SpawnRandomAnimal(int n) {
    // The draw covers eleven numbers whatever the list holds: with nine pictures, a draw of 9 or
    // 10 makes no balloon and the cycle goes on to its next pause.
    if (n < 0 || n >= static_cast<int>(lstOfAnimalSprites.size())) return;
    const std::string& picture = lstOfAnimalSprites[static_cast<size_t>(n)];
    engine::Object* balloon = makeBalloon(AnimalBalloon, picture);
    if (!balloon) return;
    if (auto* b = balloon->getComponent<AnimalBalloonExplosion>())
        b->particleNumber = pictureName(picture);
    StartAnimation(*balloon);
}

void AnimalballoonSpawner::PlayClip() {
    if (!AudioManager::Instance()->SoundStatus) return;
    engine::AudioSource* source = thisAudioSource.get();
    // Two clips alternate; with either missing the pop stays silent rather than half-working.
    if (!source || !audioSource_1 || !audioSource_2) return;
    // The flag starts false, so audioSource_1 plays first. It flips only when a clip is really
    // played, so muted pops do not disturb the alternation.
    source->setClip(isCallFirstAudioSource ? audioSource_2 : audioSource_1);
    isCallFirstAudioSource = !isCallFirstAudioSource;
    source->play();
}

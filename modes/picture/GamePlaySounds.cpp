/*
 * Plays one-shot effects through a single registered player. The clip sequence runs on the caller,
 * so it may outlast the player and looks it up again after its wait.
 */
#include "modes/picture/GamePlaySounds.h"

#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/screens/InstanceClaim.h"

void GamePlaySounds::awake() {
    // A component that fails the claim stops here and sets up no audio source.
    if (!claimInstance(Instance, this)) return;
    if (!thisAudioSource.get())
        thisAudioSource =
            engine::Ref<engine::AudioSource>(engine::AudioSource::findOrAdd(*object()));
}

void GamePlaySounds::onDestroy() {
    // Only the registered player clears the entry; a rejected duplicate must leave it alone.
    if (Instance->get() == this) Instance = engine::Ref<GamePlaySounds>();
}

engine::Co GamePlaySounds::PlayClip(std::shared_ptr<const engine::AudioClip> CurrentClip,
                                    double Delay) {
    AudioManager* audio = AudioManager::cached();
    if (!audio || !audio->SoundStatus) co_return;
    if (Delay != 0) co_await engine::waitForSeconds(Delay);
    // The player may be gone by then (the stage is unloading).
    engine::Ref<GamePlaySounds> self = Instance.get();
    GamePlaySounds* player = self.get();
    if (!player || !CurrentClip) co_return;
    if (engine::AudioSource* source = player->thisAudioSource.get())
        source->playOneShot(CurrentClip);
}

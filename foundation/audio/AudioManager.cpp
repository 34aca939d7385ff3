/*
 * Keeps the current child's music and sound switches and plays clicks and delayed clips through
 * one audio source. A status change sets the member, stores it, then raises the event, so a
 * listener already reads the new value. The story functions change only the member and raise the
 * event, which leaves the stored choice intact.
 */
#include "foundation/audio/AudioManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "foundation/profiles/MultiUserController.h"

void AudioManager::serviceAwake() {
    nameAfterService();
    if (!audioSource) audioSource = engine::AudioSource::findOrAdd(*object());
}

// ---- status ----

bool AudioManager::childStatus(const char* key) const {
    // The stored number is inverted: 0 gives true (on), 1 gives false.
    return MultiUserController::Instance()->GetCurrentChildValueInt(key) == 0;
}

// Raises no event; initPlayAudioFirstTime announces the values read here.
void AudioManager::initAudioStatus() {
    MusicStatus = childStatus(kMusicKey);
    SoundStatus = childStatus(kSoundKey);
}

void AudioManager::initPlayAudioFirstTime() {
    OnMusicStatusChangedEvent.raise();
    OnSoundStatusChangedEvent.raise(SoundStatus);
}

engine::Status AudioManager::storeStatus(const char* key, bool on) {
    // The app-wide copy is written for older builds that read it; the child's file is the truth.
    if (auto* prefs = engine().service<engine::Preferences>()) (void)prefs->setInt(key, on ? 0 : 1);
    // Only this result reaches the caller; the outcome of the preferences write above is dropped.
    return MultiUserController::Instance()->SetCurrentChildValue(key, on ? "0" : "1", true);
}

engine::Status AudioManager::SetMusicStatus(bool Status) {
    MusicStatus = Status;
    engine::Status stored = storeStatus(kMusicKey, Status);
    // Raised even when the save failed or the status was already the same.
    OnMusicStatusChangedEvent.raise();
    return stored;
}

engine::Status AudioManager::SetSoundStatus(bool Status) {
    SoundStatus = Status;
    engine::Status stored = storeStatus(kSoundKey, Status);
    OnSoundStatusChangedEvent.raise(SoundStatus);
    return stored;
}

// ---- clips ----

void AudioManager::playOnce(const Clip& clip) {
    if (clip && audioSource) audioSource->playOneShot(clip);
}

void AudioManager::PlayButtonClickSound() {
    if (SoundStatus) playOnce(buttonClickSound);
}

void AudioManager::PlayGameplayClickSound() {
    if (SoundStatus) playOnce(gamePlayClickSound);
}

engine::Co AudioManager::PlayClip(Clip CurrentClip, double Delay) {
    // The sequence runs on the caller's component; it holds this service weakly.
    return playClipAfter(engine::Ref<AudioManager>(this), std::move(CurrentClip), Delay);
}

// Static, with the clip held by value, so the sequence keeps the clip through the wait without
// relying on the service.
engine::Co AudioManager::playClipAfter(engine::Ref<AudioManager> self, Clip clip, double delay) {
    if (!clip || !self || !self->SoundStatus) co_return;
    if (delay != 0) co_await engine::waitForSeconds(delay);
    // The service may have gone during the wait, so the reference is tested again.
    if (self) self->playOnce(clip);
}

// ---- story silence ----

void AudioManager::StopBackgroundMusicinOurStory() {
    MusicStatus = false;
    OnMusicStatusChangedEvent.raise();
}

void AudioManager::StartBackgroundMusicinOurStory() {
    // Reads the child's setting again instead of assuming true, so a child with music off stays in
    // silence.
    MusicStatus = childStatus(kMusicKey);
    OnMusicStatusChangedEvent.raise();
}

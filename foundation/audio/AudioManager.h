#pragma once

#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "foundation/screens/Singleton.h"

// The sound and music status of the current child, the click sounds nearly every button plays,
// delayed one-shot clips, and the two status events. Both statuses belong to the child: they
// are read from its settings ("isSoundEnabled", "isMusicEnabled": "0" = on) and every change is
// written back to its file, with a copy in the app-wide preferences of the same names.
class AudioManager : public Singleton<AudioManager> {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static constexpr const char* kMusicKey = "isMusicEnabled";
    static constexpr const char* kSoundKey = "isSoundEnabled";

    bool MusicStatus = true;
    bool SoundStatus = true;
    Clip buttonClickSound;
    Clip gamePlayClickSound;
    // Taken from the service's own object at creation when not set (one is added when the
    // object has none, so that a service made on demand still clicks).
    engine::Ref<engine::AudioSource> audioSource;

    // Events of this service, not class-wide: the background music joins the first, the
    // parents' options page the second (with the new sound status).
    engine::Event<> OnMusicStatusChangedEvent;
    engine::Event<bool> OnSoundStatusChangedEvent;

    // Both statuses from the current child (at start and on every child switch).
    void initAudioStatus();
    // Announces both statuses: the music event, then the sound event.
    void initPlayAudioFirstTime();

    // Stores the status for the current child and announces it. A failed save of the child's
    // file is returned; the status is still changed for this run.
    engine::Status SetMusicStatus(bool Status);
    engine::Status SetSoundStatus(bool Status);
    engine::Status ToggleMusicStatus(bool state) { return SetMusicStatus(state); }
    engine::Status ToggleSoundStatus(bool state) { return SetSoundStatus(state); }

    // One click, overlapping any click still sounding; nothing while sound is off.
    void PlayButtonClickSound();
    void PlayGameplayClickSound();

    // A sequence for the caller to start: plays the clip once after `Delay` seconds of game
    // time (at once for exactly 0). Sound is tested before the wait only.
    engine::Co PlayClip(Clip CurrentClip, double Delay);

    // Silences the background music while a story video or a spoken clip plays, without
    // storing anything; Start takes the child's stored music status back.
    void StopBackgroundMusicinOurStory();
    void StartBackgroundMusicinOurStory();

    bool isMusicEnabled() const { return MusicStatus; }
    bool isSoundEnabled() const { return SoundStatus; }

  protected:
    void serviceAwake() override;

  private:
    static engine::Co playClipAfter(engine::Ref<AudioManager> self, Clip clip, double delay);
    bool childStatus(const char* key) const;
    engine::Status storeStatus(const char* key, bool on);
    void playOnce(const Clip& clip);
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"
#include "music/instruments/InstrumentSupport.h"
#include "music/instruments/TrackButtons.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

// What the colour piano's player and the black-and-white piano's player share: the key clips
// played the frame after a key is entered, one note effect every 0.3 s at most, the backing
// tracks and the music on/off button. Each piano listens to its own kind of key.
class PianoPlayer : public engine::Component {
  public:
    static constexpr double kNoteEffectCooldown = 0.3;
    static constexpr const char* kNoteEffect = "piano_notes";

    // --- template settings (the two pianos give them their own names) ---
    ClipList keyClips;
    engine::Ref<engine::AudioSource> keySource;
    std::vector<engine::Ref<engine::Object>> trackButtons;
    ClipList tracks;  // track n at index n - 1
    engine::Ref<engine::AudioSource> trackSource;
    // The music button, whose child "img-Off" shows while the backing music is off.
    engine::Ref<engine::Object> MusicOnOffBtn;

    std::shared_ptr<const engine::AudioClip> ClipToBePlayed;
    bool isMusicEnabled = true;
    bool isShowParticles = true;
    std::string lastPlayed_Music;  // empty: no track on
    engine::Ref<engine::Object> Particle_NoteParent;

    // A key of this piano's kind was entered.
    void OnBtnPressed(int ClipNum);
    // The click of a track button, with its off mark.
    void OnMusicBtnClick(engine::Object* isActiveObj);
    // The click of the music button, with its off mark.
    void OnSoundON_OFFbtnClick(engine::Object* isActiveObj);

  protected:
    // The child that holds the note effects: "PianoTop" or "Top-Part".
    virtual const char* noteParentName() const = 0;
    virtual void joinKeys() = 0;
    virtual void leaveKeys() = 0;

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    TrackButtons trackState();
    engine::Co noteEffect();
    instruments::OnceLog badKey_;
    instruments::OnceLog badTrack_;
};

// The colour piano's player: keys `PianoNotesHandler`, clips `Piano_Sound`, tracks
// `Music_Clips` on `MusicSpeaker`, note effects under "PianoTop".
class Piano_Play : public PianoPlayer {
  protected:
    const char* noteParentName() const override { return "PianoTop"; }
    void joinKeys() override;
    void leaveKeys() override;
};

// The black-and-white piano's player: keys `Piano_BW_NotesHandler`, clips `Piano_Key_Sounds`,
// tracks `Piano_Music_Sounds` on `AudioSource_Music`, note effects under "Top-Part".
class Piano_BW_Play : public PianoPlayer {
  protected:
    const char* noteParentName() const override { return "Top-Part"; }
    void joinKeys() override;
    void leaveKeys() override;
};

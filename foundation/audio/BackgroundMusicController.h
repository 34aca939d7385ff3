#pragma once

#include <memory>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "foundation/screens/Singleton.h"

// The one background music source: the main-menu music, the game music of a play mode from
// the moment its book opens, silence in the music room, the rhyme modes and fireworks, and a
// stop while the toy phone plays a rhyme. It follows the current child's music status and looks
// clips up by name in the sound packs.
//
// One music change at a time: starting a change (a mode's game music, the main-menu music)
// stops the change still running and its volume fade, so leaving a mode quickly can leave
// neither game music nor silence on the main menu. The changes always run on this service,
// whichever component starts the sequence they return.
class BackgroundMusicController : public Singleton<BackgroundMusicController> {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // Its name, for stopping the running change.
    static constexpr const char* kMusicChange = "MusicChange";

    // The single background source (stage data; one is added to this object when none is set).
    engine::Ref<engine::AudioSource> BackgroundSource;
    Clip MainMenuMusic;
    Clip GamePlayMusicPictureMode;
    Clip GamePlayPhoneMode;
    Clip GamePlayMusicBalloonMode;
    // The cheers of the balloon modes' mascots.
    Clip GoodJob_Sound;
    Clip WellDone_Sound;
    // The game music set last.
    Clip GamePlayMusic;

    // The game music of the mode being entered (the mode name of the game-UI state); started
    // when the mode's book opens.
    engine::Co ChangeToGamePlayBackgroundMusic();
    void startGamePlayMusic();
    // Back to the main-menu music; started when the main menu is shown again.
    engine::Co MainMenuBackgroundMusic();

    // The toy phone stops the music while it plays a rhyme and resumes it after.
    void StopBackgroundMusicForPhoneMode();
    void PlayBackgroundMusicForPhoneMode();

    // Clips by name in the English sound pack and the object-voice pack; none until the packs
    // are loaded, and none for a name a pack does not hold.
    Clip GetAssetBundleSound(const std::string& SoundName) const;
    Clip GetAssetBundleSoundForVoice(const std::string& SoundName) const;
    // Plays a clip of the English sound pack once on the background source after `Delay`
    // seconds, when sound is on.
    void PlayAssetBundleSound(const std::string& SoundName, double Delay);
    engine::Co PlayClip(std::string SoundName, double Delay);

    // The background clip for a mode name: none for the silent modes.
    Clip gameMusicFor(const std::string& modeName) const;
    static bool isSilentMode(const std::string& modeName);

  protected:
    void serviceAwake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

  private:
    enum class ChangeKind { GamePlay, MainMenu };
    // The body of the sequences handed out: starts the change on this service, if it lives.
    static engine::Co handOver(engine::Ref<BackgroundMusicController> self, ChangeKind kind);
    // A change that has something to do (music on, a different clip) replaces the running one.
    void changeMusic(ChangeKind kind);
    // Stops the running change and its fade, then runs `body` as the one change.
    void beginMusicChange(engine::Co body);
    engine::Co gamePlayMusicChange(std::string modeName);
    engine::Co mainMenuMusicChange();
    engine::Co startSequence();

    void onMusicStatusChanged();
    bool musicOn() const;
    bool soundOn() const;
    // Linear fade of the source's volume; replaces any fade still running.
    void fadeVolume(float to, double seconds);
    void stopFade();
    // Starts the clip from its beginning, unless the music is off: a change never starts
    // playback the child's music status forbids.
    void playFromStart(const Clip& clip);

    engine::Ref<engine::Tween> fade_;
    int changesBegun_ = 0;
};

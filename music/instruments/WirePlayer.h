#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "music/instruments/InstrumentSupport.h"
#include "music/instruments/TrackButtons.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

// The player of a string panel: while the panel is shown it plays the clip of every string
// entered, the frame after, as overlapping one-shots.
class WirePlayer : public engine::Component {
  public:
    ClipList wireClips;  // by ClipNum
    engine::Ref<engine::AudioSource> AudioSource_Wire;
    std::shared_ptr<const engine::AudioClip> ClipToBePlayed;

    void OnBtnPressed(int ClipNum);

  protected:
    virtual void joinStrings() = 0;
    virtual void leaveStrings() = 0;
    void onEnable() override { joinStrings(); }
    void onDisable() override { leaveStrings(); }

  private:
    instruments::OnceLog badString_;
};

class Harp_Play : public WirePlayer {
  protected:
    void joinStrings() override;
    void leaveStrings() override;
};

class Violin_Play : public WirePlayer {
  protected:
    void joinStrings() override;
    void leaveStrings() override;
};

// The guitar also has backing tracks: buttons "MusicTrack1".."MusicTrack3" with "img-Off".
class Guitar_Play : public WirePlayer {
  public:
    ClipList Guitar_Music_Sounds;
    engine::Ref<engine::AudioSource> AudioSource_MusicBtn;
    std::vector<engine::Ref<engine::Object>> MusicBtns;
    std::string lastPlayed_Music;
    bool isMusicEnabled = true;

    void OnMusicBtnClick(engine::Object* isActiveObj);

  protected:
    void joinStrings() override;
    void leaveStrings() override;
    void awake() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    TrackButtons trackState();
    instruments::OnceLog badTrack_;
};

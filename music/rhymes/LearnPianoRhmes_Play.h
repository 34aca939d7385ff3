#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"
#include "music/instruments/InstrumentSupport.h"

namespace engine {
class AudioSource;
}

// The learn-rhymes note player: an accepted key sounds in the voice the child chose, on the next
// frame, as a one-shot, so notes overlap. The app's sound setting is not consulted.
class LearnPianoRhmes_Play : public engine::Component {
  public:
    ClipList Piano_Sound;
    ClipList Trumpet_Sound;
    ClipList Xylophone_Sound;
    ClipList Cat_Sound;
    ClipList Flute_Sound;
    ClipList Dog_Sound;
    ClipList Duck_Sound;
    ClipList Frog_Sound;
    engine::Ref<engine::AudioSource> thisAudioSource;
    std::shared_ptr<const engine::AudioClip> ClipToBePlayed;

    void OnBtnPressed(int ClipNum);
    // The clip list of a voice name; none for a name outside the eight voices.
    const ClipList* listOf(std::string_view voice) const;

  protected:
    void onEnable() override;
    void onDisable() override;
};

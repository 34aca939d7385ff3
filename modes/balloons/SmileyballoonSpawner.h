#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "modes/balloons/RegularBalloonSpawner.h"

// The smiley balloons: six faces; a pop plays the pop sound and, 0.2 s later, the voice that
// the face's picture name numbers.
class SmileyballoonSpawner : public BalloonSpawner {
  public:
    static constexpr double kVoiceDelay = 0.2;
    static inline engine::ClassWide<engine::Ref<SmileyballoonSpawner>> Instance;

    std::vector<std::string> lstOfSmileySprites;
    std::vector<std::string> lstOfSmileySpritesAnim;  // laughing faces, in SmileyAnim order
    std::string SmileyBalloon;                        // the balloon template
    engine::Ref<engine::AudioSource> audioSource;
    ClipRef DefaultSound;
    std::vector<ClipRef> lstAudioToPlay;
    std::string ParticleImgName;

    void SpawnRandomSmiley(int RandomBalloonNum);
    void PlayClip(const std::string& name);

    // The kind name of face n (0 to 5).
    static const char* kindName(int n);
    // The laughing face of a kind: CheekySmiley 0, CoolSmiley 1, LaughSmiley 2, SmileSmiley 3.
    static int SmileyAnim(std::string_view kind);
    // The voice a picture name numbers, from 0; -1 when the name is not a number from 0 to
    // `voices` ("0" counts as the first).
    static int voiceIndex(std::string_view pictureName, int voices);

  protected:
    void awake() override;
    int pictureCount() const override { return 6; }
    void spawn(int n) override { SpawnRandomSmiley(n); }
    const char* gameName() const override { return "smiley balloons"; }

  private:
    engine::Co playVoice(ClipRef voice);
};

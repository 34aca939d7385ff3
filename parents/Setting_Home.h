#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class Object;
class Slider;
class Text;
}  // namespace engine

// The settings panel's home tab "Main_Home": a player for the maker's recorded speech (clips
// "Speech_<n>" of the speech pack; shown on English devices, a written text elsewhere), a
// two-page picture strip that turns every 5.5 s, follow buttons for five networks, a
// printables button, a rate-us button and the story-video button.
class Setting_Home : public engine::Component {
  public:
    static constexpr double instNextAnimationTime = 5.5;
    static constexpr float kStripShift = 280;
    static constexpr double kProgressPeriod = 0.1;
    static constexpr double kEndMargin = 0.2;
    // The links: settings whose defaults are the maker's pages on our domain.
    static constexpr const char* kLinkSettings[][3] = {
        {"Instagram", "followInstagramUrl", "https://www.kidsapp.invalid/follow/instagram"},
        {"Facebook", "followFacebookUrl", "https://www.kidsapp.invalid/follow/facebook"},
        {"Youtube", "followYoutubeUrl", "https://www.kidsapp.invalid/follow/youtube"},
        {"Twitter", "followTwitterUrl", "https://www.kidsapp.invalid/follow/twitter"},
        {"Pinterest", "followPinterestUrl", "https://www.kidsapp.invalid/follow/pinterest"},
        {"printable", "printablesUrl", "https://www.kidsapp.invalid/colouring-pages"}};

    int instCurrentPage = 1;
    std::string url;
    std::string urlPurpose;
    engine::Ref<engine::AudioSource> thisAudioSource;
    engine::Ref<engine::Object> soundPlayGameobject;
    engine::Ref<engine::Object> instagramContent;
    engine::Ref<engine::Object> goSpeechAudio;
    engine::Ref<engine::Object> goSpeechText;
    engine::Ref<engine::Image> page_1;
    engine::Ref<engine::Image> page_2;
    engine::Ref<engine::Slider> ProgressBarParent;
    engine::Ref<engine::Text> txtRemainingTime;
    engine::Ref<engine::Text> txtCurrentTime;
    int CurrentPlayClip = -1;
    float playedTime = 0;
    float remainingplayedTime = 0;
    engine::Ref<engine::Object> currentPlayedTransform;
    // The speech stopped the background music, and hiding the tab gives it back.
    bool musicStopped = false;
    // The strip's own turn moves its content; only a parent's scrolling restarts the wait.
    bool autoTurning = false;

    // "mm:ss" of a time in seconds: the whole time is rounded to a second first, so 59.6 s
    // reads "01:00".
    static std::string timeLabel(double seconds);

    void onSpeechNormalPlayButtonClicked(engine::Object* item);
    void onSpeechPlayButtonClicked(engine::Object* button);
    void onSpeechPauseButtonClicked(engine::Object* button);
    void onSocialPlatfomFollowButtonClicked(engine::Object* button);
    void onPrintAbleButtonClicked(engine::Object* button);
    void onRateUsButtonClicked(engine::Object* button);
    void onOurStoreVideoButtonClicked(engine::Object* button);
    void onValueChangesInScroll(float horizontal);
    void StopSoundifPlaying();
    void ChangeUIWhenChangeSound(int index, bool isOpen, bool isCanStartPlay);
    void CurrentSpeechPlay();
    void InstagramAnimationMove();
    void OurStoreCalled();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    engine::Object* item(int index) const;
    void showPlayButton(engine::Object* itemObject, bool playing);
    void pauseSpeech();
    void resumeSpeech();
    void playOrPauseOpenItem(bool play);
    bool pressed(engine::Object* button);
    void fitWrittenSpeech();
    void markPage(int page);
    void openUrl();
    std::string linkFor(const std::string& key) const;
    void bindButton(engine::Object* o, void (Setting_Home::*handler)(engine::Object*));
};

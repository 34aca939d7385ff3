#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "music/HoldCountdown.h"
#include "music/rhymes/RhymesPlayList.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class Object;
class Slider;
class Text;
}  // namespace engine

class RhymesAssetBundleManager;

// The nursery-rhymes player, the content of the play mode "RhymesMode": plays the rhymes of its
// play list one after another with each rhyme's picture and title, with play and pause, next
// and previous, a seek slider and the switches shuffle, repeat one, repeat all and favourite.
// Its control panel is lowered out of a child's reach; a grown-up raises it by holding the lock
// button 3.5 s and opens the rhyme list over the player by holding the more-rhymes button (on
// keyboard devices both go through the parental gate instead).
class RhymesModeGameplay : public engine::Component {
  public:
    static constexpr const char* kBadgeKey = "BadgeForRhymesMode";
    static constexpr const char* kPhoneBadgeKey = "BadgeForRhymesSettings";
    static constexpr float kPanelRaised = 0;
    static constexpr float kPanelLowered = -130;
    static constexpr double kPanelIdleSeconds = 5;

    // The live player; a destroyed one reads as none.
    static inline engine::ClassWide<engine::Ref<RhymesModeGameplay>> Instance;
    static RhymesModeGameplay* instance() { return Instance.get().get(); }

    // --- template settings ---
    engine::Ref<engine::Image> CurrentRhymes;
    engine::Ref<engine::Text> RhymesName;
    engine::Ref<engine::AudioSource> thisAudioSource;
    engine::Ref<engine::Object> pauseBtn;
    engine::Ref<engine::Object> playBtn;
    engine::Ref<engine::Object> NextBtn;
    engine::Ref<engine::Object> PrevoiusBtn;
    engine::Ref<engine::Object> ProgressBarParent;
    engine::Ref<engine::Object> BubbleParticle;
    engine::Ref<engine::Object> StarPaticle;
    engine::Ref<engine::Object> ShineParticle;
    engine::Ref<engine::Object> notificationIconObj;
    engine::Ref<engine::Object> BottomPanel;
    engine::Ref<engine::Object> LockBtnObj;
    engine::Ref<engine::Object> btnMoreRhymes;
    engine::Ref<engine::Object> btn_MoreRhymes_Toggle;

    // --- state ---
    // The play list (rhyme ids in play order) and the play position.
    RhymesPlayList currentPlayedList;
    int getCurrentIndex = 0;
    bool isPauseRhymes = false;
    bool isShuffleOn = false;
    bool isCurrentRepeateOn = false;
    bool isAllRepeateOn = false;
    bool isCurrentFavorite = false;
    bool isShuffleFromButtonClick = false;
    bool isSliderClicked = false;
    int randParticle = 0;
    double playedTime = 0;
    engine::Ref<engine::Object> UserPressObject;

    // Rebuilds the play list and starts the current rhyme from the beginning.
    void restartRhymes();
    // The rhyme list closed over the player: restart unless paused.
    void backFromSelectRhymes();
    // The parental gate's follow-ups on keyboard devices.
    void ParentSectionComplete();
    void ParentSectionComplete_MoreRhymes();

    // --- control handlers ---
    void onPauseBtnClick();
    void onPlayBtnClick();
    void onNextBtnClick(engine::Object* control);
    void onPreviousBtnClick(engine::Object* control);
    void onRepeateButtonClick(engine::Object* control);
    void onRepeateAllButtonClick(engine::Object* control);
    void onshufflePlayButtonClick(engine::Object* control);
    void onFavoriteButtonClick(engine::Object* control);
    void onsliderPointerDown();
    void onsliderPointerUp();
    void sliderUpdate();
    void OnLocakBtnClick(engine::Object* control);
    void OnLocakBtnUp(engine::Object* control);
    void OnLockBtnClockKeyboard(engine::Object* control);
    void OnMoreRhymesBtnClick(engine::Object* control);
    void OnMoreRhymesBtnUp(engine::Object* control);
    void OnClickMoreRhymes(engine::Object* control);
    void disableAllBtn();

    // --- panel ---
    void showBottmPanelAnim(bool isMoveDown, double delayTime);
    void hideBottomPanel();
    void hideBottomPart();
    void ShowBottomPart();

    // The completed holds and the clearing.
    void LockBtnClick();
    void MoreRhymesBtnClick();
    void LoadingCancel();

    // "mm:ss" of a clip time: the seconds rounded first, then split.
    static std::string timeText(double seconds);
    // The countdown popup while it exists.
    engine::Object* loadingPopup() const { return loadingPopup_.get(); }
    bool isStopped() const { return stopped_; }

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    RhymesAssetBundleManager* library() const;
    bool isKeyboard() const;
    void bindControls();
    void bindButton(const char* path, void (RhymesModeGameplay::*handler)(engine::Object*));
    engine::Object* part(const char* path) const;
    engine::Slider* slider() const;
    engine::Text* textAt(const char* path) const;

    // Algorithm steps of playback.
    void PlayRhymes();
    void playCurrentAfterMove();
    void stopAtEnd();
    void showEmptyList();
    int lookUpCurrentIndex();
    engine::Co PlayClip(std::shared_ptr<const engine::AudioClip> clip);
    void clipEnded();
    void RhymesProgressShow();
    void startRhymes();
    void moveByButton();
    void shuffleSource(std::vector<std::int32_t>& out) const;

    // Switch icons, notices, decorations and panel helpers.
    void drawSwitch(const char* path, bool on);
    void setBottmAllButton();
    void showNotification(const std::string& textId);
    void showDecorations();
    void hideDecorations();
    void setActiveAtNextFrame(engine::Object* o, bool shown);
    void showPlayButton(bool play);
    void restartHideTimer();
    void showNextPrevious(bool shown);
    void beginHold(engine::Object* control);
    void closeLoadingPopup();
    void showMoreRhymepopup();
    void onScreenStatus(const std::string& top);
    bool useControl(engine::Object* control, bool bounce);

    HoldCountdown hold_{*this, 1};
    engine::Ref<engine::Object> loadingPopup_;
    bool discarded_ = false;
    bool stopped_ = false;
    // Consecutive rhymes skipped for a missing clip; a whole list of them stops playback.
    int missingInARow_ = 0;
};

#pragma once

#include <optional>
#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "outreach/story/StoryVideoPlayback.h"

namespace engine {
class ComponentRegistry;
class Image;
class Object;
class ScrollRect;
class VideoPlayer;
}  // namespace engine

// The story screens "OurStoryScreen" and "OurStoryScreen_Windows": why the app is free, in five
// pages "Screen-1" to "Screen-5" under `screenContainer`, with page dots "dot-1" … "dot-5" and
// the arrows `btnPreviousArrow`, `btnNextArrow`. Page 1 holds a small player of the maker's
// story video and is offered only on devices that play video. "btnShare" shares the story:
// at once when a parent opened the screen from the options page, else through the parental
// gate. "btnClose" closes the screen; opened from the options page, the settings panel comes
// back with the parent's access. Nothing on the screens opens an outside link.
//
// The buttons are found by name under the screen: "btnShare", "btnClose", the arrows, and the
// player's "btn_Play", "btn_Pause", "btn_Replay", "btn_AllScreen".
class WhyItsfreeBannerScript : public engine::Component {
  public:
    // The one live story screen (none when closed).
    static inline engine::ClassWide<engine::Ref<WhyItsfreeBannerScript>> Instance;

    // --- template data ---
    engine::Ref<engine::Object> screenContainer;
    engine::Ref<engine::Object> dotContainer;
    engine::Ref<engine::Object> btnPreviousArrow;
    engine::Ref<engine::Object> btnNextArrow;
    std::string enableDots, disableDots, enableVideoIcon, disableVideoIcon;  // sprite paths
    engine::Ref<engine::Object> currentScreenHandle;  // the handle logic runs only when set
    bool IsResizableOurstoryScreen = false;

    // --- state ---
    int currentPageCount = 1;
    int totalPageCount = 5;
    engine::Ref<engine::Object> currentScreen;
    engine::Ref<engine::ScrollRect> currentScreenScrollView;
    engine::Ref<engine::Object> RightContent;
    float oldAspect = 1;
    std::string strScrollviewFind = "scrollView";
    std::string strScrollBarFind = "Scrollbar";
    bool isEnableVideoButton = false;
    bool isCalledFromOther = true;
    bool isComeFromSetting = false;

    // --- the embedded player (page 1) ---
    engine::Ref<engine::VideoPlayer> thisVideoplayer;
    engine::Ref<engine::Object> btn_Play, btn_Pause, btn_Download, btn_Motivations, btn_Replay,
        btn_AllScreen;
    engine::Ref<engine::Image> FillBar;
    bool isPlayingVideo = false;
    bool isGamePause = false;

    void onNextButtonClick();
    void onPreviousButtonClick();
    void onShareButtonClick(engine::Object* currentButton);
    void onCloseButtonClick(engine::Object* currentButton);
    void onPlayButtonClick(engine::Object* pressed);
    void onPauseButtonClick(engine::Object* pressed);
    void onReplayButtonPressed(engine::Object* pressed);
    void onClickAnyPlace();
    void onDragValueChange(engine::Vec2 value);

    void shareOurStory();
    void onStopButtonClick();
    void SetRightContentPosition(int screenToAdjust);
    void hideScrollBar();
    void wireKeys();
    void pageDotSet(int val);
    void checkShowSettingScreenCondition();

    void OnVideoDownloadCompletedEvent(bool isresult);
    void OnVideoDownloadProcessEvent(float process);
    void OnVideoPlayFinished();

    // The page object "Screen-<n>", none when missing.
    engine::Object* page(int number) const;

  protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;

  private:
    engine::Co onScreenAnim(bool isNextClick, bool isChangeScreen);
    engine::Co PlayVideoAfterClicked(bool IsCallFrameDelay);
    void DisplayMessage();
    void DisablePauseButton();
    void onClosePress();
    void onNativeButtonPress();
    void selectSelectableAfterDelay();

    void bindButtons();
    void setArrow(engine::Object* arrow, bool enabled);
    void setArrows();
    void setDotPicture(int dot, bool enabled);
    void liftSorting();
    void joinEvents();
    void leaveEvents();
    void closeGate(double seconds, bool clearSelection = false);
    void bounce(engine::Object* button);
    void offerPlay();
    void pauseForFocusLoss();
    void openNoInternet();
    void becomeCurrent(engine::Object* shown);
    bool keyboardMode() const;
    void keepAwake(bool playing);
    void stopMusicForStory();
    void restoreMusic();

    // Asked while the screen is still on the stack: a parent's access covered it.
    bool covered_ = false;
    bool musicStopped_ = false;
    storyvideo::WakeKeeper wake_;
};

void registerWhyItsfreeBannerScriptType(engine::ComponentRegistry& registry);

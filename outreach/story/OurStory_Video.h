#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "outreach/story/StoryVideoPlayback.h"

namespace engine {
class ComponentRegistry;
class Image;
class Object;
class RawImage;
class VideoPlayer;
}  // namespace engine

// The story player "OurStory_Video": the maker's story video full screen, with play, pause (a
// tap shows it for 3 s), replay, share and close, a progress fill, and a download bar while
// the video is still being fetched. Opened by a parent from the settings panel it is covered
// by the adult access and gives it back to the panel it reopens on closing; opened by the
// first-run help it shares through the parental gate, arms no review and goes back to the help.
//
// The buttons are bound in code by their names under "MainPanel": "btn_Play", "btn_Pause",
// "btn_Replay", "btn_AllScreen", "btn_Share", "btn_Close".
class OurStory_Video : public engine::Component {
  public:
    static constexpr const char* kScreenName = "OurStory_Video";
    static constexpr const char* kReviewAfterStoryKey = "IsDisplayNativeReviewAfterOurstory";
    // Played this far (clock time), closing the player arms the pending review.
    static constexpr double kReviewAfterSeconds = 30.0;

    // --- template data ---
    engine::Ref<engine::VideoPlayer> thisVideoplayer;
    engine::Ref<engine::Object> btn_Play;
    engine::Ref<engine::Object> btn_Pause;
    engine::Ref<engine::Object> btn_Download;  // children "Bar_Progess" (filled), "Bar_Text"
    engine::Ref<engine::Object> btn_Replay;
    engine::Ref<engine::Object> btn_Motivations;
    engine::Ref<engine::Object> btn_AllScreen;
    engine::Ref<engine::Image> FillBar;

    // --- state ---
    bool isPlayingVideo = false;
    bool isGamePause = false;
    double videoProgressTime = 0;

    void onPlayButtonPressed(engine::Object* button);
    void onPauseButtonPressed(engine::Object* button);
    void onReplayButtonPressed(engine::Object* button);
    void onClickAnyPlace(engine::Object* button);
    void onShareButtonClicked(engine::Object* button);
    void onCloseButtonPressed(engine::Object* button);

    void OnVideoDownloadCompletedEvent(bool isresult);
    void OnVideoDownloadProcessEvent(float process);
    void OnVideoPlayFinished();

    void DisplayMessage();
    void DisablePauseButton();
    void share();
    void selectSelectableAfterDelay();
    void showSettingScreen();

    // The percentage the download bar shows for a progress of 0 to 1: rounded to the nearest
    // whole number, a half to the even one.
    static std::string percentText(float process);
    // Whether the first-run help opened this player (it lies right under it on the stack).
    bool openedByHelp() const { return openedByHelp_; }

  protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;

  private:
    engine::Co PlayVideoAfterClicked(bool IsCallFrameDelay);
    void fitVideoToScreen();
    void bindButtons();
    // The handlers' gate: false while it is closed; else it closes for 0.5 s (the keyboard
    // variant and a cleared selection on keyboard devices).
    bool passGate();
    void closeGate(bool keyboardVariant);
    void showEnded();
    void showReady();
    void gamePaused();
    void openOfflinePopup();
    void restoreScreenAndMusic();
    void armReviewAfterStory();
    bool storyOnDevice() const;
    bool onStack() const;

    storyvideo::WakeKeeper wake_;
    bool covered_ = false;
    bool openedByHelp_ = false;
    // The menu music was stopped for the story and waits to come back.
    bool musicStopped_ = false;
};

void registerOurStoryVideoType(engine::ComponentRegistry& registry);

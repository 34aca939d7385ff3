#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
class VideoClip;
class VideoPlayer;
}  // namespace engine

// The launch stage: plays one of the two character intro clips, alternating from launch to
// launch, with a percentage bar paced to the clip, then loads the main stage. The clip's end,
// the bar's end 3 s after "100%", a playback error and the watchdog all go through one guard,
// so the main stage is requested exactly once.
class LoadingScreen : public engine::Component {
  public:
    // App-wide preference keys.
    static constexpr const char* kIsShowCharIntroOnLaunch = "IsShowCharIntroOnLaunch";
    static constexpr const char* kLastDisplayCharacterSplashAnimation =
        "LastDisplayCharacterSplashAnimation";
    static constexpr const char* kIsDeviceSupportVideo = "IsDeviceSupportVideo";
    static constexpr const char* kMainStage = "Stages/Main";

    // Used for the bar and the watchdog when the clip's length is 0 or not known.
    static constexpr double kFallbackClipLength = 5.0;
    // The watchdog loads the main stage this long after the clip's length from its play, later
    // than the bar's own load (0.65 s + 3 s past the length) of a clip that started.
    static constexpr double kWatchdogMargin = 5.0;
    // Clip 1's character stands to the left, so its bar moves to the right of it (in units of
    // the 1136 × 640 design canvas).
    static constexpr float kClip1BarX = 145;
    static constexpr float kClip1BarY = -160;

    // --- stage settings ---
    // The launch stage's player; one is added to this object when none is set.
    engine::Ref<engine::VideoPlayer> thisVideoplayer;
    engine::Ref<engine::Text> txtPercentage;
    // The bar's fill; its parent is the bar on screen, hidden until the bar starts.
    engine::Ref<engine::Image> PercentageFill;
    // The resource paths of the two intro clips, index 0 and 1.
    std::vector<std::string> lstCurrentDisplayVideo;
    // Where the clip is shown, and the character picture each clip shows there, by clip index.
    engine::Ref<engine::Image> imgVideoScreen;
    std::vector<std::string> lstCurrentDisplayPicture;

    bool isStartCalled = false;
    bool isCallCompletedVideo = false;

    // The bar plan of one run: n steps (9 to 14) and n ascending marks below 100, mark j drawn
    // from [j * slice, (j + 1) * slice - 1] with slice = 100 / n rounded down.
    struct BarPlan {
        int steps = 0;
        std::vector<int> marks;
    };
    static BarPlan planBar(engine::Random& random);
    // The clip index after the one stored: 0, 1, 0, 1 … from launch to launch; a stored value
    // other than 0 (the default -1, 1, or anything a broken store holds) gives 0.
    static int nextClipIndex(int lastDisplayed);

    // The player's notifications.
    void OnVideoPlayFinished();
    void onVideoStarted();
    void OnVideoErrorReceived(const std::string& message);

    // The length the bar and the watchdog use: the clip's, else the fallback.
    double clipLength() const;
    // True once the main stage was requested.
    bool isMainStageRequested() const { return mainStageRequested_; }

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

  private:
    engine::Co Start();
    engine::Co Start_1();
    engine::Co BarFill();
    engine::Co CallDealy(int startValue, int stopValue);

    // The one guard of every way into the main stage.
    void requestMainStage();
    std::shared_ptr<const engine::VideoClip> loadClip(int index);
    void showPicture(int index);
    void setPercentage(int percent);

    bool mainStageRequested_ = false;
};

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// "NextDownloadTimerPopup" and the rhyme twins: the countdown to the next download. The
// download screens open it only while the throttle is closed, which never happens. It shows its
// header and the throttle's time left every 0.25 s and closes itself 1 s after the wait ran out.
class NextDownloadTimerPopup : public engine::Component {
  public:
    // The share places of the share sheet.
    static constexpr int kShareForLocalSchool = 7;
    static constexpr int kShareForFamily = 8;
    static constexpr double kSelfCloseDelay = 1;
    // The setting that holds the maker's social-profile link.
    static constexpr const char* kSocialProfileUrlSetting = "SocialProfileURL";

    // --- template settings ---
    engine::Ref<engine::Text> txt_Timer;
    std::string headerTextTag;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> familyShareButton;
    engine::Ref<engine::Button> schoolShareButton;
    engine::Ref<engine::Button> socialButton;
    // Hidden where the shop is not offered.
    engine::Ref<engine::Object> shopButtons;

    // The header's text, read from the string table when shown.
    std::string titleStr;

    void DisplayNextDownloadTime();
    void OnClose();
    void OnShareForFamily();
    void OnShareForLocalSchool();
    void OnSocialProfile();
    void closeSelf();

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void share(int place);
};

#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Toggle;
}  // namespace engine

// The options page, the settings panel's Settings tab: the current child's options as eight
// toggles and two rows of level choices, every change stored at once, and the buttons into the
// rest of the parents' area (profiles, rating, story video, picture downloads, customisation,
// mode visibility, the translation report, sharing). Sound is switched off only after the
// question "DisableMusicNotes".
class Setting_Screen : public engine::Component {
  public:
    static constexpr double kOpenDelay = 0.4;
    static constexpr double kGateDelay = 0.5;
    static constexpr double kRateUsGate = 3.0;
    static constexpr double kShareDelay = 0.5;

    static inline engine::ClassWide<engine::Ref<Setting_Screen>> instance;

    engine::Ref<engine::Toggle> toggle_Music, toggle_Sound, toggle_MoreApps, toggle_ShowCategory,
        toggle_IsShowNextButton, toggle_CharacterIntro, toggle_FireworkVibration,
        toggle_InstrumentLock;
    engine::Ref<engine::Object> addChild;
    engine::Ref<engine::Object> levelOption;
    engine::Ref<engine::Object> SpeedOption;
    engine::Ref<engine::Object> clickLevelOption;
    engine::Ref<engine::Object> clickSpeedOption;
    bool isEnableToClick = false;
    std::string SocialShare;

    void onMusicClick(bool value);
    void onSoundClick(bool value);
    void onMoreAppsClick(bool value);
    void onCharacterIntroClick(bool value);
    void onFireworkVibrationClick(bool value);
    void OnCategoryPopupToggle(bool value);
    void IsShowNextbuttonClick(bool value);
    void onInstrumentLockClick(bool value);
    void onLevelOptionsClick(engine::Object* choice);
    void onBalloonSpeedOptionsClick(engine::Object* choice);
    void onAddChildClick();
    void onReviewClick(engine::Object* button);
    void OnVideoButtonPressed(engine::Object* button);
    void OnDownloadVideoAndImageCall();
    void OnCustomizeCategory();
    void onReportTranslationErrorClick();
    void onVisibleModeClick();
    void onShareClick(engine::Object* button);
    void onSelectLanguageClick();
    void onPrintWorkSheetClick();
    void OnSetDefaultSettings();

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    bool togglesAct() const;
    void storeChildFlag(const char* key, bool on, bool asModeValue = false);
    void loadChoice(engine::Ref<engine::Object>& remembered, engine::Object* row, const char* key);
    void chooseOption(engine::Ref<engine::Object>& remembered, engine::Object* choice,
                      const char* key);
    void squash(engine::Object* button);
    void openAfterDelay(const char* step);
    void storyVideo();
    void bindButton(const char* name, std::function<void(engine::Object*)> handler);

    bool started_ = false;
};

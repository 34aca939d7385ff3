#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
class Canvas;
class Object;
struct PointerEventData;
}  // namespace engine

// The main menu, the full screen "MainScreen" placed in the main stage. It shows the mode
// buttons the current child may see, laid out by their number, and starts every play mode,
// directly with the book or through its picker; it hosts the parents' entries, the badges and
// hints on them, the logo intro, the idle wiggle of the mode buttons and the overlay shown
// while the child is switched.
//
// The mode buttons are the children of "GameplayModes", in hierarchy order; each one's object
// name is its mode key, and the child's value "is" + that name ("0" = shown) says whether it is
// shown. Each button is bound by its name to its launcher (kLaunchers).
class MainScreen : public engine::Component {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    using Launcher = void (MainScreen::*)(engine::Object* modeName);

    // The first one created; a later one does not replace it.
    static inline engine::ClassWide<engine::Ref<MainScreen>> Instance;

    // The container holds at most this many mode buttons.
    static constexpr int kMaxModeButtons = 7;
    // The anchored positions of n shown buttons (n = 1 … 7), in hierarchy order.
    static const std::vector<engine::Vec2>& layoutFor(int shownButtons);
    // The launcher of a mode button's name; none for a name no launcher has.
    static Launcher launcherFor(const std::string& buttonName);
    // The story screen for an aspect ratio: "OurStoryScreen" from 1.77 to 2.0, both included,
    // else "OurStoryScreen_Windows".
    static const char* storyScreenFor(float aspectRatio);

    // --- stage settings ---
    engine::Ref<engine::Object> buttonSettings;  // its child "WaysToSupportUs" is the bubble
    engine::Ref<engine::Object> WhyItsFreeButton;
    engine::Ref<engine::Object> WhyItsFreeBadge;
    engine::Ref<engine::Object> MoreAppButton;
    engine::Ref<engine::Object> MoreAppBadge;  // a child text "Text" holds the count
    engine::Ref<engine::Object> UserNameLogo;
    engine::Ref<engine::Object> userNameBlackBg;
    engine::Ref<engine::Object> SettingScreenHandClick;
    engine::Ref<engine::Canvas> userChangePopup;
    std::vector<engine::Ref<engine::Animator>> gameplayModes;
    engine::Ref<engine::Animator> Title_Logo;
    Clip Sound_LogoIntro;
    // The menu's own source plays the mode-button sound (one is added when none is set).
    engine::Ref<engine::AudioSource> audioSource;
    Clip modeButtonSound;

    // --- run flags ---
    bool isInitialHelpShow = false;
    bool isStartCharacterIntro = false;
    bool isAnyModePlay = false;
    bool IsCalledOnce = false;
    bool isAppLaunchHelpShow = false;

    // --- mode launchers (the argument is the tapped button) ---
    void OnPianoModeClicked(engine::Object* modeName);
    void OnFireWordModeClicked(engine::Object* modeName);
    void OnPhoneModeClicked(engine::Object* modeName);
    void OnPictureModeClicked(engine::Object* modeName);
    void OnVisibleModeGamePlay(engine::Object* modeName);
    void OnBalloonModeClicked(engine::Object* modeName);
    void OnRhymesModeClicked(engine::Object* modeName);
    void OnPlayRhymesModeClicked(engine::Object* modeName);

    // --- their delayed steps ---
    void StartGame();
    void SpawnCategoryPopup();
    void SpawnSelectVideoPopup();
    void spawnBalloonModePopup();
    void showSelectRhyme();
    // Opens "SelectRhymes" 0.2 s later; the screen stack calls it when "DeleteRhymes" closes,
    // `covered` when a grown-up's access covered the delete list (the new list gets it too).
    void SpawnSelectRhymes(bool covered = false);
    void showSelectRhymePopup();

    // --- parents' entries ---
    void onSettingPressed(engine::Object* button);
    void onWhyItsFreePressed(engine::Object* button);
    void onMoreAppsPressed(engine::Object* button);
    void onSetting();
    void onWhyItsFree();
    void onMoreApps();
    // The story-screen opener: opens the story screen that fits the screen's shape and, the
    // first time one actually opens, clears the story badge. Returns the opened screen (none
    // when it does not exist; the badge then stays).
    engine::Object* UpdateResolution();

    // --- other handlers ---
    void onWifiButtonClick();
    void onConnectionErrorButtonClick();
    void OnLanguagesDownCalled(engine::PointerEventData& pointerEventData);
    void ButtonClickParticles(engine::Object* button);
    // The screen stack's question before a back step on the menu: false (and the gate closed
    // for 0.5 s) while the child chooser's list or the switching overlay is shown.
    bool OnBackButton();
    void characterDisplayInMainScreen(engine::Object* characterObject,
                                      const std::string& AnimationPlaceName);

    // --- layout, badges and hints ---
    void onVisibleModeChange();
    void onLoadChildData();
    void onMoreAppData();
    void onCurrentChildChange();
    void SetBadgeAnimation();
    void playModeBadgeSet();
    void startGamePlaymodeIdolAnimation();
    void showInitialHelpPopupConditions();
    void CallOtherSpineAnim();
    void showHandAnim();
    void ShowWaytoSupportUs();
    void DisableWayToSupportUs();
    void runtimeNavigationAssignForMoreAppAndGiftButton();

    // The mode buttons under "GameplayModes", in hierarchy order.
    std::vector<engine::Object*> modeButtons() const;
    // True while the logo intro holds the input gate closed.
    bool isLogoIntroRunning() const { return logoIntroRunning_; }

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    // The next reopened rhyme list inherits a grown-up's access.
    bool reopenedListCovered_ = false;
    engine::Co PlayLogoAnimation();

    // The common steps of the launchers.
    void hideWaysToSupportUs();
    void playModeButtonSound();
    static void pressButton(engine::Object* button);
    void closeGate(double seconds);
    // Hides the bubble and marks that a mode is being played.
    void beginModeLaunch();
    // The whole launch of a mode that opens through the book.
    void startModeWithBook(engine::Object* button, const std::string& gameModeName, int gamePlayBG,
                           bool setBackground);
    // Ends a pending bubble at once (the story and other-apps entries).
    void endPendingWaysToSupportUs();
    // The common steps of the parents' entries; false when the gate is closed.
    bool parentsEntry(engine::Object* button, const char* delayedStep, bool endBubble);
    engine::Object* openParentSection(const std::string& txtCurrentOpenScreen);
    engine::Object* waysToSupportUs() const;
    void bindButtons();
    void unbindButtons();
    bool isKeyBoardNavigation();
    int launchCount();
    int childInt(const std::string& key) const;

    bool logoIntroRunning_ = false;
    std::vector<engine::Ref<engine::Object>> boundButtons_;
};

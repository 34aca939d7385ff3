#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// The full screen "GamePlay" that hosts every play mode. It creates the mode's content from
// "Prefabs/GameMode/" + the mode name when the book asks, raises the game-start event when the
// book opens, destroys the content when the screen is hidden, and answers the screen stack's
// back step: the first press shows the exit toast for 2 s, a second press meanwhile leaves.
class GamePlayUI : public engine::Component {
  public:
    static constexpr const char* kGameModeFolder = "Prefabs/GameMode/";
    // The name a replaced content gets just before it is destroyed.
    static constexpr const char* kSwitchedName = "switchCurrentGameMode";

    // The first one created; a later one destroys its own object.
    static inline engine::ClassWide<engine::Ref<GamePlayUI>> Instance;

    // The mode may start: the book has opened over a new content.
    static inline engine::ClassWide<engine::Event<>> OnGameStartEvent;
    // Show the next picture or clip.
    static inline engine::ClassWide<engine::Event<>> OnNextClickedEvent;
    // Nothing raises or listens to these two; kept for the modes' shared contract.
    static inline engine::ClassWide<engine::Event<>> OnReplayClickedEvent;
    static inline engine::ClassWide<engine::Event<>> onMusicChangeEvent;
    // The praise counter the cheering mascots share.
    static inline engine::ClassWide<int> MotivationCount{0};

    // --- shared with the modes ---
    std::string currentScreenItem;
    std::string currentScreenBundle;
    bool isTvAnimationOver = false;
    // The close control was completed; cleared whenever the screen is shown or hidden.
    bool IsSliderCall = false;
    // The mode content created last.
    engine::Ref<engine::Object> currentGameMode;

    // --- stage settings ---
    engine::Ref<engine::Object> ExitToast;
    // The close control, with a child "Slider".
    engine::Ref<engine::Object> gameplayCloseTransform;
    engine::Ref<engine::Object> nextButtonTransform;
    engine::Ref<engine::Object> replayButtonTransfrom;

    // Creates the content of `GameUIController.gameModeName` under this screen.
    void StartGameMode();
    // Raises OnGameStartEvent; picture and video mode then start their narration.
    void StartGamePlay();

    // The close control on top, shown with its slider (each mode calls it once ready).
    void EnableCloseButton();
    void EnableCloseSlider();
    void DisableCloseSlider();

    void PictureOrVideoModeNextButton();
    // The screen stack's question before a back step: true when the exit toast is already up
    // or the close control was completed; else shows the toast and answers false.
    bool OnBackButton();
    void ShowExitToast();
    void HideExitToast();
    void onMusicChangeCalled();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    // What showing and hiding the screen both do: toast, slider flag, buttons, close control.
    void resetScreen();
    static void slideAway(engine::Object* button);
    void setSliderShown(bool shown);
};

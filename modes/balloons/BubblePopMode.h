#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// The chooser "Balloon mode": its close button and the four game buttons, each of which opens
// its game behind the book transition. A start that is pending ignores further taps.
class BubblePopMode : public engine::Component {
  public:
    static constexpr const char* kStartGame = "StartGame";
    static constexpr double kStartDelay = 0.8;

    void OnCloseBtnClicked();
    void OnRegulerBalloonModeClicked();
    void OnAnimalBalloonModeClicked();
    void OnSmileyBalloonModeClicked();
    void OnFruitModeClicked();
    void SpawnBalloonModeGameplay();
    void StartGame();

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    void chooseGame(const char* modeName, bool clearsSelection);
    bool isKeyBoardNavigation();
    std::vector<engine::Ref<engine::Object>> bound_;
    bool pendingStart_ = false;
};

#pragma once

#include <vector>

#include "content/catalogue/DisplayPhotoDetails.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

// The picture card of picture mode: draws the pictures of the current child's play list at
// random, each once per cycle, shows each with its name under it, and plays the television
// change between two pictures. An empty play list leaves the card empty (nothing is drawn,
// spoken or changed) and only the close control shows.
class Gameplay_PictureMode : public engine::Component {
  public:
    static constexpr const char* kSpawnRandomPicture = "SpawnRandomPicture";
    static constexpr const char* kChangeSprite = "StartAnimationForChangeSprite";
    static constexpr double kPictureSwapDelay = 0.6;
    static constexpr double kAfterChange = 1.0;

    std::vector<DisplayPhotoDetails> lstOfitemsShownInGameplay;
    engine::Ref<engine::Object> Animation_Mask;
    engine::Ref<engine::Image> PictureImg;
    engine::Ref<engine::Text> ItemName;

    void LoadData();
    void SpawnRandomPicture();
    void OnNextClickedEvent();
    engine::Co StartAnimationForChangeSprite();
    void EnableNextAndReplayButton();

    // The play list holds no picture: there is nothing to draw, speak or change to.
    static bool isPlayListEmpty();

  protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    // A new cycle from the catalogue's play list as it stands.
    void copyPlayList();
};

#pragma once

#include <vector>

#include "content/packs/PhotoDownloadAssetBundleDetails.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// The video chooser "Select Video": a play button for each video that can play and, under a
// heading, a download button for each further video. A play button starts video mode at that
// video; a download button leads through the parents' redirect (online) or says there is no
// connection (offline).
class SelectVideoPopup : public engine::Component {
  public:
    static constexpr const char* kStartGame = "StartGame";

    engine::Ref<engine::Object> videoCategoriesPanel;
    engine::Ref<engine::Object> DownloadCategoriesPanel;
    engine::Ref<engine::Object> downloadTextPanel;
    engine::Ref<engine::Object> closeButton;
    std::vector<PhotoDownloadAssetBundleDetails> lstBundleDataLocal;

    void OnVideoBtnClicked(engine::Object* button);
    void onCloseBtnClick();
    void SpawnVideoModeGameplay();
    void StartGame();

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void bindPanel(engine::Object* panel);
    std::vector<engine::Ref<engine::Object>> bound_;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// "DownloadProcessOfRhymesPopupPortrait": a rhyme download is running. Shows the rhymes
// library's progress every 0.25 s; the opener shows one of "Main_Content/txt_message" and
// "Main_Content/OtherRhymesDownloding". Close bounces the button and closes 0.4 s later.
class DownloadProcessOfRhymesPopup : public engine::Component {
  public:
    // --- template settings ---
    engine::Ref<engine::Text> txt_percentage;
    engine::Ref<engine::Button> closeButton;
    // Kept for the template; stays 0 and is never shown.
    int percentageCount = 0;

    void DisplayDownloadingProgressTextForRhymesBundle();
    void OnClose(engine::Object* currentItem);
    void onBackClick();

  protected:
    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
};

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class ComponentRegistry;
class Image;
class Object;
class Text;
}  // namespace engine

// The help pages of the first launch, the popup "changeLanguageInitialHelpPopup". Page 2 welcomes
// the child's grown-up and offers the story and its video; page 3 lifts the main menu's settings
// button over a mask in two parts (part 1: the settings behind the gate, part 2: languages and
// profiles; the second part counts as page 4). Next on the last part closes the popup. While it
// is up the back key is ignored. Every handler but the video button does nothing while the
// input gate is closed.
//
// The buttons are found by name anywhere under the popup: "btn_nextPage", "btn_previousPage",
// "btn_Help", "btn_OurStory", "btn_PlayVideo".
class ChangeLanguageHelp : public engine::Component {
  public:
    // --- template data ---
    engine::Ref<engine::Object> screenContainer;  // holds the pages "Screen-2", "Screen-3"
    engine::Ref<engine::Text> completeHelpText;
    engine::Ref<engine::Object> btnSetting;  // unused: the settings button is the main menu's
    engine::Ref<engine::Object> settingHelpPart1;
    engine::Ref<engine::Object> settingHelpPart2;
    engine::Ref<engine::Image> Paging_1;
    engine::Ref<engine::Image> Paging_2;
    std::string PagingEnable;  // sprite paths of the page dots
    std::string PagingDisable;

    // --- state ---
    int currentPageCount = 2;  // 4: the second part of page 3
    bool isAnimation = false;
    std::string previousScreenName;

    void onNextButtonClick();
    void onPreviousButtonClick();
    void onButtonClick();
    void onOurStoryButtonClick();
    void onPlayVideoButtonClick();
    void SelectFirstSelectable();
    // The mask of page 3 and the settings button's drawing order (5 on page 3, else 1).
    void showMaskLayer(int pageCount);
    void OnScreenStatusUpdatedEventFire(bool isStatus, const std::string& screenName);

    // The page object of a page number ("Screen-<n>"), none when missing.
    engine::Object* page(int number) const;

  protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    engine::Co onScreenAnim(bool isNextClick);
    engine::Co showAnim();
    void resetKeyboardFocus();
    void openStoryScreen();
    void bindButtons();
    engine::Object* settingsButton() const;
};

void registerChangeLanguageHelpType(engine::ComponentRegistry& registry);

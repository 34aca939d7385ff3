#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Canvas;
}  // namespace engine

// The settings panel "Setting_Panel": the parents' area the parental gate opens, with a bar of
// tab buttons and one page per tab. It opens on the tab its opener names, switches tabs with
// an icon and colour animation, closes, and on the home tab may show one automatic prompt (the
// star popup, the in-app review or a shop banner). Its pages use its tap feedback: a ring in
// the open tab's colour at the touch, and its own click.
//
// The panel is made from its template at every opening, so each opening starts with the home
// page open and every other page closed. It only shows under adult access: opened any other
// way (not from the gate, nor by a screen of the parents' area giving it back) it closes
// itself before its first frame.
class Setting_Panel_New : public engine::Component {
  public:
    enum class ScreenList {
        Home = 0,
        Settings = 1,
        Shop = 2,
        KidsApp = 3,
        ParentApps = 4,
        Worksheets = 5
    };
    static constexpr int kTabCount = 6;

    // One tab: its name and every object of it (its button "tab_…", a fading background
    // "bg_…", and the objects shown while it is open).
    struct scrrenWisePanel {
        std::string ScreenName;
        std::vector<engine::Ref<engine::Object>> lstCurrentPanel;
    };

    static constexpr const char* kScreenName = "Setting_Panel";
    static constexpr const char* kRingTemplate = "Prefabs/Settings/ClickRing";
    static constexpr double kPromptDelay = 1.0;
    static constexpr double kShopCheckDelay = 1.0;
    static constexpr double kPopupDelay = 0.5;
    static constexpr double kCloseDelay = 0.5;
    static constexpr double kGateDelay = 0.5;
    static constexpr int TotalTimeShowShopCount = 2;
    static constexpr int kRestOrder = 4;
    static constexpr int kAnimatingOrder = 5;

    // The live panel; a destroyed one reads as none.
    static inline engine::ClassWide<engine::Ref<Setting_Panel_New>> Instance;

    ScreenList currentActiveScreen = ScreenList::Home;
    std::vector<scrrenWisePanel> lstScreenViseObject;
    engine::Ref<engine::Canvas> TabSelection;
    engine::Ref<engine::Object> NotchBackground;
    engine::Ref<engine::Object> iPadBackground;
    engine::Ref<engine::Object> MainSelectionPanel;
    engine::Ref<engine::AudioSource> panelSource;
    std::shared_ptr<const engine::AudioClip> topPanelClick;
    int NextDisplayShopCount = 2;
    int RandomShopCount = 0;
    engine::Ref<engine::Object> ParticleObj;

    static std::string_view tabName(ScreenList tab);
    // The tab a name stands for, ignoring letter case; none counts as Home.
    static ScreenList tabOf(std::string_view name);
    // The open tab's text colour, chosen by the first tab name the given name contains.
    static engine::Color textColourFor(std::string_view name);
    static engine::Color ringColourOf(int tab);
    static engine::Color closedTextColour();

    void selectDisplayTab(ScreenList name);
    void TapOnTopObjectToScreenChanges(engine::Object* button);
    void onCloseButtonPressed(engine::Object* button);
    void Close();
    void BtnClickRingParticle();
    void onButtonClickSoundForSetting();
    void displayReviewPopup();
    // The home prompts and their steps, also reached as delayed calls by name.
    void DisplayOtherPopupOnScreen();
    void CheckForDisplayShopScreenPopup();
    void ShowShopScreenRandomly();
    void OpenCloseTabSelectionDetails(ScreenList tab, bool isOpen, bool isDefault);
    // The rings made and not yet ended.
    int liveRings() const;

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void buildRecords();
    void placeTabsWithoutShop();
    void TopPanelHightLightAnimation(engine::Object* button, bool isOpen, bool isDefault);
    void animateOpening(engine::Object* button);
    void fadeBackground(engine::Object* bg, bool isOpen);
    void stopHomeSpeech();
    void openStarPopup();
    void setTabOrder(int order);

    std::vector<engine::Ref<engine::Object>> rings_;
};

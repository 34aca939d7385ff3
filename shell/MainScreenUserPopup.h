#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
class Dropdown;
class Object;
}  // namespace engine

// The child chooser on the main menu: a drop-down of the children's names, the current child
// first. Choosing another child asks the parental gate, which then switches the child; until
// then the chooser keeps showing the current one. While its list is open the dark background
// "Img-BlackBG" is shown (the main menu then refuses the back step); every way the list closes
// hides it again. The chooser shows once a profile was ever added or edited
// ("IsFirstTimeUserAdd" 1).
class MainScreenUserPopup : public engine::Component {
  public:
    static constexpr const char* kIsFirstTimeUserAdd = "IsFirstTimeUserAdd";
    static constexpr const char* kSelectChildName = "SelectChildName";
    static constexpr double kCloseGate = 0.5;

    // --- template settings ---
    engine::Ref<engine::Dropdown> DropDownBtn;  // its object is "UserNameLogo"

    // The names in the drop-down's order: the current child first.
    std::vector<std::string> userName;
    engine::Ref<engine::Object> Img_BlackBG;

    void onCurrentChildChange();
    void LoadUserName();
    // A click on the chooser (the keyboard's confirm key on it calls it too): opens the
    // chooser's backdrop and list, or closes them when they are open.
    void OnPointerClickClick();
    void OnDropDown_UserChange(int userIndex);
    void OnBlackBgClick();
    void OnSelectClick();
    void CloseDropDown();
    // After Enter on the chooser's drop-down (its own submit and its Enter component ran):
    // finishes an opening (taps beside the list reach the backdrop, the menu's navigator takes
    // the items), or takes back a list that opened while the input gate was shut, or tells the
    // navigator that the list closed. `wasOpen`: the backdrop was shown before the press.
    void OnKeyboardSubmit(bool wasOpen);

    bool isListOpen() const;
    bool isBackdropShown() const;

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void openBackdrop();
    void finishOpening();
    // The shown name stays in its own area: a name too long for it is cut with "…".
    void fitCaption();
    void hideBackdrop();
    void closeList();
    bool isKeyBoardNavigation();

    engine::Ref<engine::Button> backdropButton_;
    std::string fittedCaption_;  // the caption as last fitted (the drop-down may set it again)
};

// Sits on the chooser's drop-down "UserNameLogo" and hands its clicks and selections to the
// chooser above it, after the drop-down itself has taken them.
class MainScreenUserPopupClick : public engine::Component,
                                 public engine::IPointerClickHandler,
                                 public engine::ISelectHandler {
  public:
    void onPointerClick(engine::PointerEventData& e) override;
    void onSelect(engine::BaseEventData& e) override;

  private:
    MainScreenUserPopup* chooser() const;
};

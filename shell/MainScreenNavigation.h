#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Selectable;
}  // namespace engine

// The main menu's keyboard navigation on keyboard devices: the arrow keys and Tab move the
// focus between the menu's controls along their neighbours, a highlight frame marks the
// focused control, and Return, keypad Enter, Space or the extra confirm key press it. It acts
// only while the menu is the top screen. Other screens give the focus back to the menu with
// MainMenuSelectFirstSelectable when they close.
//
// Stage data: the navigable controls as paths from the menu, separated by ';', each optionally
// followed by '>' and the path of the object that carries the frame (else the control itself):
//   <MainScreenNavigation explicitSelectables="btn-WhyFree;btn-MoreApps;…" defaultSelectables="…"/>
class MainScreenNavigation : public engine::Component {
  public:
    enum class Direction { left = 0, right = 1, up = 2, down = 3 };

    // One navigable control.
    struct Explicit_Selectable {
        engine::Ref<engine::Selectable> selectableObject;
        engine::Ref<engine::Object> HighLightParent;  // where the frame goes
        bool IsDropDownChild = false;                 // an item of the chooser's open list
    };

    // Hidden neighbours skipped in a row, beyond the first one.
    static constexpr int kFurtherSteps = 6;
    static constexpr const char* _Dropdown = "Dropdown List";

    static inline engine::ClassWide<engine::Ref<MainScreenNavigation>> Instance;

    // --- stage settings ---
    std::vector<Explicit_Selectable> lstOfExplicitSelectables;
    std::vector<Explicit_Selectable> lstOfDefaultSelectables;
    bool isListLoaded = false;
    // The template form of the two lists (see above), resolved at the creation step.
    std::string explicitSelectablePaths;
    std::string defaultSelectablePaths;

    // The control last reached through navigation; none at start.
    engine::Ref<engine::Selectable> lastSelected;

    // Focus back to the menu: the last control reached, else the first shown default.
    void MainMenuSelectFirstSelectable();
    // Clears the selection and hides the frame.
    void DeselectSelectable();
    void HandleHotKeySelect(Direction direction);
    // Selects the control when the list holds it, remembers it unless it came from the
    // defaults, and puts the frame on its entry's carrier.
    void CheckForHighLightParent(engine::Selectable* control,
                                 const std::vector<Explicit_Selectable>& list,
                                 bool iscallFromDefault);
    // Presses the focused control by its kind.
    void InvokeMethod();
    // Registers the chooser's open list: one entry per item, in order.
    void AddDropDownChildIntoSelectable(const std::vector<engine::Object*>& dropdownContent,
                                        engine::Object* scrollContent, engine::Object* scrollBar);
    // Removes every entry of the chooser's list.
    void ClearDropDownChild();
    // The chooser's list closed: its entries go and the focus returns to the chooser button.
    void onDropDownClosed();
    // Nothing to do here; other navigators call them.
    void FilllstOfSelectable() {}
    void OnScreenStatusUpdatedEvent(bool, const std::string&) {}

    // Whether a remembered or listed control can take the focus: alive and shown.
    static bool isUsable(const engine::Selectable* control);

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    bool isKeyBoardNavigation();
    bool isOwnScreenOnTop();
    void resolvePaths();
    void placeFrame(engine::Object* carrier);
    void hideFrame();
    // A focus that only something drawn over the menu dropped comes back when uncovered.
    void restoreCoveredFocus();
    engine::Selectable* entryNamed(const std::string& name) const;
};

#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Selectable;
}  // namespace engine

// The keyboard navigator of a popup or list screen (keyboard mode only). It sits on the
// screen's root object, whose name is the screen's name, and acts only while that name is the
// top screen of the stack (or the top is an open drop-down list "Dropdown List", or
// `isLeanRhymes` / `isSingingMode` is set).
//
// The owning screen fills `lstOfExplicitSelectables` (every control the keys can reach) and
// `lstOfDefaultSelectables` (where the first selection may go, in order of preference), wires
// each control's explicit neighbours (see TwoColumnGrid.h for list screens) and then sets
// `IsListLoaded`; until then keys are ignored. Keys, in a frame in which one went down:
// - Left or Shift+Tab (left Shift only), Right or Tab, Up, Down: move to the selected control's
//   explicit neighbour; hidden neighbours are passed over in the same direction, at most three
//   hops. Only a listed control is selected; it becomes `LastSelected`.
// - Return, keypad Enter, Space or the Chromebook return key: submit the selected control.
// - Escape: clear the selection and the frame (the back key acts as well).
// - A mouse button: the frame goes.
// The frame is put on the entry's `HighLightParent`. The navigator switches the event system's
// own navigation events off when it starts, and removes the frame when it is hidden.
//
// Template form (optional): `explicitSelectables` and `defaultSelectables` list controls by
// path ("Panel/Btn_1;Panel/Btn_2"); each becomes an entry framed on its own object.
class ExplicitKeyboardNavigation : public engine::Component {
  public:
    // One navigation entry.
    struct Explicit_Selectable {
        engine::Ref<engine::Selectable> selectableObject;
        // The object that carries the frame while this entry is selected.
        engine::Ref<engine::Object> HighLightParent;
        // Marks an entry of an open drop-down list; this navigator does not read it.
        bool IsDropDownChild = false;
    };
    enum class DIRECTION { left = 0, right = 1, up = 2, down = 3 };

    // The second top-screen name under which the navigator acts: an open drop-down's list.
    static constexpr const char* _Dropdown = "Dropdown List";

    std::vector<Explicit_Selectable> lstOfExplicitSelectables;
    std::vector<Explicit_Selectable> lstOfDefaultSelectables;
    bool IsListLoaded = false;
    bool isLeanRhymes = false;
    bool isSingingMode = false;
    // The control last reached by a key; restored by SelectFirstSelectable. A control that is
    // gone or hidden counts as none.
    engine::Ref<engine::Selectable> LastSelected;

    // Template form of the two lists (see above).
    std::vector<engine::Ref<engine::Selectable>> explicitSelectables;
    std::vector<engine::Ref<engine::Selectable>> defaultSelectables;

    // Gives the focus to the screen: `LastSelected` when it is alive and shown, else the first
    // default entry whose control is shown (from the default list, so `LastSelected` stays
    // empty). Also the delayed call "SelectFirstSelectable".
    void SelectFirstSelectable();
    // Clears the event system's selection and removes the frame.
    void DeselectSelectable();
    // Makes the first shown default entry named "PlayBtn" or "PauseBtn" the remembered one,
    // then gives the focus as SelectFirstSelectable does (the rhymes player).
    void SelectRhymesPlayButton();

    // One key move from the current selection.
    void HandleHotKeySelect(DIRECTION _keyPressed);
    // The control a move reaches from `currentSelection`: its neighbour in that direction,
    // passing over up to two hidden ones; none when the way ends or a third one is hidden.
    engine::Selectable* checkForNextSelectable(DIRECTION _keyPressed,
                                               engine::Selectable* currentSelection);
    // The explicit neighbour of `currentObject` in that direction; none without one.
    engine::Selectable* FindNextSelectable(engine::Selectable* currentObject,
                                           DIRECTION _keyPressed);
    // Selects `NextToNextSelectable` through its entry in `lstOfExplicit` and frames the
    // entry's HighLightParent; remembers it unless `iscallFromDefault`. Unlisted: nothing.
    void CheckForHighLightParent(engine::Selectable* NextToNextSelectable,
                                 const std::vector<Explicit_Selectable>& lstOfExplicit,
                                 bool iscallFromDefault);
    // Submits the selected control: a button is pressed, a drop-down opens its list, an input
    // field starts editing, a toggle flips.
    void InvokeMethod();

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

  private:
    bool actsOnTopScreen() const;
};

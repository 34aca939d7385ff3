#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Engine;
class Selectable;

// The look of each state of a selectable, multiplied onto its target graphic.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // also how long a keyboard submit shows the pressed look
};

// Where the arrow keys go from a selectable: nowhere, to the nearest selectable in that
// direction that takes input now (not covered by a popup's layer or a screen drawn above it),
// or to the neighbours named here, wherever they lie.
struct Navigation {
    enum class Mode { None = 0, Automatic = 1, Explicit = 2 };
    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
};

// The base of every control a child can press or the keyboard can select: interactable flag,
// state look (normal, highlighted, pressed, selected, disabled) on a target graphic, and
// navigation to neighbours.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
  public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic that shows the state; the object's own graphic when none is set.
    Ref<Graphic> targetGraphic;
    Navigation navigation;

    bool interactable() const { return interactable_; }
    // Turning it off also drops the selection when this is the selected object.
    void setInteractable(bool on);
    // The own flag and every canvas group above allow interaction.
    bool isInteractable() const;

    // Makes this the event system's selection.
    void select();

    Selectable* findSelectableOnLeft() const;
    Selectable* findSelectableOnRight() const;
    Selectable* findSelectableOnUp() const;
    Selectable* findSelectableOnDown() const;
    // The automatic search: the nearest interactable selectable ahead whose centre a tap could
    // reach; none when there is none.
    Selectable* findSelectable(MoveDirection dir) const;

    SelectionState currentSelectionState() const;
    // The colour the state multiplies onto the target graphic (white without a transition).
    Color currentTint() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }

    // Every active, enabled selectable, in the order they were shown: a fresh copy on each call,
    // so a caller may show, hide or destroy controls while it walks the list. The pointers are
    // good for the current frame.
    static std::vector<Selectable*> allSelectablesCopy();
    static std::vector<Selectable*> allSelectablesCopy(const Engine& engine);

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;
    void onSelect(BaseEventData& e) override;
    void onDeselect(BaseEventData& e) override;
    void onMove(AxisEventData& e) override;

    // Template fields of every selectable: interactable, transition, targetGraphic, the
    // colours, navigation ("None", "Automatic", "Explicit") and selectOnUp/Down/Left/Right.
    template <class T>
    static void describe(Fields<T>& f);

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // Shows the pressed look for the fade duration, as a keyboard submit does.
    void flashPressed();
    // Recomputes the state and puts its colour on the target graphic.
    void applyState();
    Graphic* graphicForState() const;

  private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    double pressedLookUntil_ = -1;  // real time
};

template <class T>
void Selectable::describe(Fields<T>& f) {
    f.custom("interactable",
             [](T& s, std::string_view v) -> Status {
                 auto b = parse::toBool(v);
                 if (!b) return Error{"interactable: " + b.error().message};
                 s.interactable_ = *b;
                 return {};
             })
        .custom(
            "transition",
            [](T& s, std::string_view v) -> Status {
                if (v == "None" || v == "0")
                    s.transition = Transition::None;
                else if (v == "ColorTint" || v == "1")
                    s.transition = Transition::ColorTint;
                else
                    return Error{"transition: '" + std::string(v) + "' is not None or ColorTint"};
                return {};
            })
        .field("targetGraphic", static_cast<Ref<Graphic> T::*>(&Selectable::targetGraphic))
        .custom("navigation",
                [](T& s, std::string_view v) -> Status {
                    if (v == "None" || v == "0")
                        s.navigation.mode = Navigation::Mode::None;
                    else if (v == "Automatic" || v == "1")
                        s.navigation.mode = Navigation::Mode::Automatic;
                    else if (v == "Explicit" || v == "2")
                        s.navigation.mode = Navigation::Mode::Explicit;
                    else
                        return Error{"navigation: '" + std::string(v) +
                                     "' is not None, Automatic or Explicit"};
                    return {};
                })
        // The neighbours go straight into `navigation`, so they are known from creation, also
        // for a control that starts hidden and never wakes (a navigator skips it).
        .template nested<Ref<Selectable>>(
            "selectOnUp", [](T& s) -> Ref<Selectable>& { return s.navigation.selectOnUp; })
        .template nested<Ref<Selectable>>(
            "selectOnDown", [](T& s) -> Ref<Selectable>& { return s.navigation.selectOnDown; })
        .template nested<Ref<Selectable>>(
            "selectOnLeft", [](T& s) -> Ref<Selectable>& { return s.navigation.selectOnLeft; })
        .template nested<Ref<Selectable>>(
            "selectOnRight", [](T& s) -> Ref<Selectable>& { return s.navigation.selectOnRight; });
    auto color = [&f](const std::string& name, Color ColorBlock::*m) {
        f.custom(name, [name, m](T& s, std::string_view v) -> Status {
            auto c = parse::toColor(v);
            if (!c) return Error{name + ": " + c.error().message};
            s.colors.*m = *c;
            return {};
        });
    };
    color("normalColor", &ColorBlock::normalColor);
    color("highlightedColor", &ColorBlock::highlightedColor);
    color("pressedColor", &ColorBlock::pressedColor);
    color("selectedColor", &ColorBlock::selectedColor);
    color("disabledColor", &ColorBlock::disabledColor);
    auto number = [&f](const std::string& name, float ColorBlock::*m) {
        f.custom(name, [name, m](T& s, std::string_view v) -> Status {
            auto x = parse::toFloat(v);
            if (!x) return Error{name + ": " + x.error().message};
            s.colors.*m = *x;
            return {};
        });
    };
    number("colorMultiplier", &ColorBlock::colorMultiplier);
    number("fadeDuration", &ColorBlock::fadeDuration);
}

}  // namespace engine

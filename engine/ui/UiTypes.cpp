/*
 * Ties the attribute names written in templates to the members of the UI components.
 * registerUiTypes gives the registry a type name and, for types with attributes, a callback that
 * fills a Fields<T> with bindings; simple members are bound by pointer, and values that need
 * checking go through custom setters that return a Status. The helper templates above it hold the
 * attributes shared by a family of components, such as graphics, layout groups and shadows, so
 * that a family accepts the same spelling everywhere. A setter that cannot read its text returns
 * an Error that starts with the attribute name.
 */
#include "engine/ui/UiTypes.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

// A member of a base class as a member of T, so that Fields<T> can bind it.
template <class T, class M, class B>
M T::*inherited(M B::*m) {
    // The conversion from a base member pointer to a derived one is checked at compile time: it
    // does not compile when B is not a base of T, or is an ambiguous or virtual one.
    return static_cast<M T::*>(m);
}

// An enumeration by its name (the list is in value order) or by its number.
template <class T, class E>
void enumField(Fields<T>& f, const std::string& name, E T::*member,
               std::initializer_list<std::string_view> names) {
    // The array behind an initializer_list ends with the caller's statement, so the names are
    // copied into a vector that the setter keeps by value. Only the views are copied, not the
    // characters, so callers must pass string literals or other text that lives as long as the
    // setter.
    std::vector<std::string_view> kept(names);
    f.custom(name, [member, name, kept](T& c, std::string_view v) -> Status {
        int i = 0;
        // The position in the list is the value stored, so the list must follow the enumeration
        // from 0 without gaps. With Simple, Sliced, Tiled, Filled, the text "Tiled" is found at i
        // = 2 and stores 2. The comparison is exact, including upper and lower case.
        for (std::string_view n : kept) {
            if (n == v) {
                c.*member = static_cast<E>(i);
                return {};
            }
            ++i;
        }
        // Numbers are tried only after no name has matched. The range test keeps the cast within
        // the listed values: with four names "3" is accepted, while "4" and "-1" go on to the
        // error.
        if (auto n = parse::toInt(v); n && *n >= 0 && *n < int(kept.size())) {
            c.*member = static_cast<E>(*n);
            return {};
        }
        std::string expected;
        // The separator is left out before the first name, which gives text such as "Wrap,
        // Overflow".
        for (std::string_view n : kept) expected += (expected.empty() ? "" : ", ") + std::string(n);
        return Error{name + ": '" + std::string(v) + "' is not one of " + expected};
    });
}

// The attributes that Image, RawImage and Text have in common. T must derive from Graphic, since
// the members are bound through the base class.
template <class T>
void graphicFields(Fields<T>& f) {
    f.field("color", inherited<T>(&Graphic::color))
        .field("raycastTarget", inherited<T>(&Graphic::raycastTarget));
}

// Works like enumField, but the names come from textAnchorFromName instead of a list passed in.
// Text uses it for its own member, the layout groups for the inherited childAlignment.
template <class T>
void alignmentField(Fields<T>& f, const std::string& name, TextAnchor T::*member) {
    f.custom(name, [member, name](T& c, std::string_view v) -> Status {
        if (auto a = textAnchorFromName(v)) {
            c.*member = *a;
            return {};
        }
        // The nine anchors are numbered 0 to 8, so "8" is the last number taken and "9" ends in
        // the error below.
        if (auto n = parse::toInt(v); n && *n >= 0 && *n <= 8) {
            c.*member = static_cast<TextAnchor>(*n);
            return {};
        }
        return Error{name + ": '" + std::string(v) + "' is not an alignment such as MiddleCenter"};
    });
}

// padding="left,right,top,bottom" or paddingLeft="…" and so on.
template <class T>
void layoutGroupFields(Fields<T>& f) {
    // Exactly four parts are required; there is no short form with one or two numbers. For example
    // "4,4,8,0" gives left 4, right 4, top 8 and bottom 0.
    f.custom("padding", [](T& g, std::string_view v) -> Status {
        auto parts = parse::splitList(v, ',');
        if (parts.size() != 4)
            return Error{"padding: '" + std::string(v) + "' needs left,right,top,bottom"};
        // The order of this array is the order of the numbers in the attribute, so parts[i] goes
        // to slots[i]. Swapping two entries would change the meaning of existing templates.
        int* slots[] = {&g.padding.left, &g.padding.right, &g.padding.top, &g.padding.bottom};
        for (size_t i = 0; i < 4; ++i) {
            auto n = parse::toInt(parts[i]);
            if (!n) return Error{"padding: " + n.error().message};
            *slots[i] = *n;
        }
        return {};
    });
    // Holds f by reference because it is used only inside this function. The setter it registers
    // keeps the member pointer and the name by value, since it runs after this function's locals
    // are gone. The pointer picks the one side to change, so paddingTop="8" leaves the other three
    // as they were.
    auto side = [&f](const std::string& name, int RectOffset::*m) {
        f.custom(name, [m, name](T& g, std::string_view v) -> Status {
            auto n = parse::toInt(v);
            if (!n) return Error{name + ": " + n.error().message};
            g.padding.*m = *n;
            return {};
        });
    };
    side("paddingLeft", &RectOffset::left);
    side("paddingRight", &RectOffset::right);
    side("paddingTop", &RectOffset::top);
    side("paddingBottom", &RectOffset::bottom);
    alignmentField(f, "childAlignment", inherited<T>(&LayoutGroup::childAlignment));
}

// The attributes shared by the horizontal and the vertical group, on top of those of every layout
// group. Spacing is bound here and not in layoutGroupFields because GridLayoutGroup binds a
// spacing member of its own.
template <class T>
void rowOrColumnFields(Fields<T>& f) {
    using G = HorizontalOrVerticalLayoutGroup;
    layoutGroupFields(f);
    f.field("spacing", inherited<T>(&G::spacing))
        .field("childForceExpandWidth", inherited<T>(&G::childForceExpandWidth))
        .field("childForceExpandHeight", inherited<T>(&G::childForceExpandHeight))
        .field("childControlWidth", inherited<T>(&G::childControlWidth))
        .field("childControlHeight", inherited<T>(&G::childControlHeight))
        .field("reverseArrangement", inherited<T>(&G::reverseArrangement));
}

// Serves both Shadow itself and Outline; for Shadow the conversion in inherited changes nothing.
template <class T>
void shadowFields(Fields<T>& f) {
    f.field("effectColor", inherited<T>(&Shadow::effectColor))
        .field("effectDistance", inherited<T>(&Shadow::effectDistance))
        .field("useGraphicAlpha", inherited<T>(&Shadow::useGraphicAlpha));
}

}  // namespace

// The strings here are the vocabulary of the templates, so renaming one breaks the templates that
// use it. When an enumeration gains or reorders values, its name list here has to change with it.
void registerUiTypes(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas", [](Fields<Canvas>& f) {
        f.field("sortingOrder", &Canvas::sortingOrder)
            .field("overrideSorting", &Canvas::overrideSorting);
        // With a single name in the list, only "ScreenSpaceOverlay" or "0" is accepted; any other
        // render mode is reported as an error.
        enumField(f, "renderMode", &Canvas::renderMode, {"ScreenSpaceOverlay"});
    });
    registry.add<CanvasGroup>("CanvasGroup", [](Fields<CanvasGroup>& f) {
        f.field("alpha", &CanvasGroup::alpha)
            .field("interactable", &CanvasGroup::interactable)
            .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    });
    registry.add<CanvasScaler>("CanvasScaler", [](Fields<CanvasScaler>& f) {
        f.field("referenceResolution", &CanvasScaler::referenceResolution)
            .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    });
    registry.add<Image>("Image", [](Fields<Image>& f) {
        graphicFields(f);
        // The attribute is called sprite while the member holds a path; texture and font below
        // follow the same pattern.
        f.field("sprite", &Image::spritePath)
            .field("fillOrigin", &Image::fillOrigin)
            .field("fillClockwise", &Image::fillClockwise)
            .field("preserveAspect", &Image::preserveAspect)
            .custom("fillAmount", [](Image& i, std::string_view v) -> Status {
                // Goes through setFillAmount rather than binding a member, so the component's own
                // setter handles the value. Text that is not a number returns before the setter is
                // called.
                auto r = parse::toFloat(v);
                if (!r) return Error{"fillAmount: " + r.error().message};
                i.setFillAmount(*r);
                return {};
            });
        enumField(f, "type", &Image::type, {"Simple", "Sliced", "Tiled", "Filled"});
        // By position Horizontal is 0 and Radial360 is 4, so fillMethod="2" means the same as
        // fillMethod="Radial90".
        enumField(f, "fillMethod", &Image::fillMethod,
                  {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    });
    registry.add<RawImage>("RawImage", [](Fields<RawImage>& f) {
        graphicFields(f);
        f.field("texture", &RawImage::texturePath)
            .custom("uvRect", [](RawImage& r, std::string_view v) -> Status {
                auto parts = parse::splitList(v, ',');
                if (parts.size() != 4)
                    return Error{"uvRect: '" + std::string(v) + "' needs x,y,w,h"};
                // The numbers are gathered here first, so uvRect is assigned only when all four
                // have been read; a bad third number leaves the old rectangle whole.
                float out[4];
                for (size_t i = 0; i < 4; ++i) {
                    auto n = parse::toFloat(parts[i]);
                    if (!n) return Error{"uvRect: " + n.error().message};
                    out[i] = *n;
                }
                r.uvRect = {out[0], out[1], out[2], out[3]};
                return {};
            });
    });
    registry.add<Text>("Text", [](Fields<Text>& f) {
        graphicFields(f);
        f.field("text", &Text::text)
            .field("font", &Text::fontPath)
            .field("fontSize", &Text::fontSize)
            .field("lineSpacing", &Text::lineSpacing)
            .field("bestFit", &Text::bestFit)
            .field("resizeTextMinSize", &Text::resizeTextMinSize)
            .field("resizeTextMaxSize", &Text::resizeTextMaxSize);
        alignmentField(f, "alignment", &Text::alignment);
        // The two overflow lists differ in their value 0: "Wrap" is valid only across and
        // "Truncate" only down, while "Overflow" is 1 in both.
        enumField(f, "horizontalOverflow", &Text::horizontalOverflow, {"Wrap", "Overflow"});
        enumField(f, "verticalOverflow", &Text::verticalOverflow, {"Truncate", "Overflow"});
    });
    registry.add<Shadow>("Shadow", [](Fields<Shadow>& f) { shadowFields(f); });
    registry.add<Outline>("Outline", [](Fields<Outline>& f) { shadowFields(f); });
    registry.add<Mask>("Mask",
                       [](Fields<Mask>& f) { f.field("showMaskGraphic", &Mask::showMaskGraphic); });
    // Registered without a callback, so no attributes are bound for it here.
    registry.add<RectMask2D>("RectMask2D");
    registry.add<LayoutElement>("LayoutElement", [](Fields<LayoutElement>& f) {
        f.field("ignoreLayout", &LayoutElement::ignoreLayout)
            .field("minWidth", &LayoutElement::minWidth)
            .field("minHeight", &LayoutElement::minHeight)
            .field("preferredWidth", &LayoutElement::preferredWidth)
            .field("preferredHeight", &LayoutElement::preferredHeight)
            .field("flexibleWidth", &LayoutElement::flexibleWidth)
            .field("flexibleHeight", &LayoutElement::flexibleHeight)
            .field("layoutPriority", &LayoutElement::layoutPriority);
    });
    registry.add<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup", [](Fields<HorizontalLayoutGroup>& f) { rowOrColumnFields(f); });
    registry.add<VerticalLayoutGroup>("VerticalLayoutGroup",
                                      [](Fields<VerticalLayoutGroup>& f) { rowOrColumnFields(f); });
    registry.add<GridLayoutGroup>("GridLayoutGroup", [](Fields<GridLayoutGroup>& f) {
        // Takes padding and childAlignment from the shared helper, but not the force-expand and
        // control attributes, which belong to rows and columns.
        layoutGroupFields(f);
        f.field("cellSize", &GridLayoutGroup::cellSize)
            .field("spacing", &GridLayoutGroup::spacing)
            .field("constraintCount", &GridLayoutGroup::constraintCount);
        enumField(f, "startCorner", &GridLayoutGroup::startCorner,
                  {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"});
        enumField(f, "startAxis", &GridLayoutGroup::startAxis, {"Horizontal", "Vertical"});
        // FixedColumnCount is 1 and FixedRowCount is 2. The count itself is the separate attribute
        // constraintCount bound above.
        enumField(f, "constraint", &GridLayoutGroup::constraint,
                  {"Flexible", "FixedColumnCount", "FixedRowCount"});
    });
    registry.add<ContentSizeFitter>("ContentSizeFitter", [](Fields<ContentSizeFitter>& f) {
        // The two axes are set independently but accept the same names, with PreferredSize as 2.
        enumField(f, "horizontalFit", &ContentSizeFitter::horizontalFit,
                  {"Unconstrained", "MinSize", "PreferredSize"});
        enumField(f, "verticalFit", &ContentSizeFitter::verticalFit,
                  {"Unconstrained", "MinSize", "PreferredSize"});
    });
}

}  // namespace engine

/*
 * Keeps a chosen index into a list of options, mirrors it on a caption, and builds the open list
 * out of ordinary UI objects each time it is shown. show() puts a blocker on the root canvas and a
 * list under the dropdown, with a toggle for each option; a toggle's change reaches selectItem(),
 * which stores the value and closes the list. list_ doubles as the open flag, so hide() clears it
 * before destroying anything. Loading, enabling and clearing write value_ directly and raise no
 * event.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
// The open list draws above every screen; its blocker just below it.
constexpr int kListSortingOrder = 30000;
}  // namespace

void Dropdown::describe(Fields<Dropdown>& f) {
    Selectable::describe(f);
    // Replaces the current options, and gives the new ones no image.
    f.custom("options",
             [](Dropdown& d, std::string_view v) -> Status {
                 d.options.clear();
                 for (auto& t : parse::splitList(v, ';')) d.options.push_back({t, {}});
                 return {};
             })
        .custom("value",
                [](Dropdown& d, std::string_view v) -> Status {
                    auto n = parse::toInt(v);
                    if (!n) return Error{"value: " + n.error().message};
                    d.value_ =
                        *n;  // kept within the options when shown, whatever the attribute order
                    return {};
                })
        .field("captionText", &Dropdown::captionText)
        .field("captionImage", &Dropdown::captionImage)
        .field("itemHeight", &Dropdown::itemHeight)
        .field("listHeight", &Dropdown::listHeight)
        .field("listColor", &Dropdown::listColor);
}

void Dropdown::onEnable() {
    Selectable::onEnable();
    // Settles a value that was loaded without a range check, without raising onValueChanged: with
    // three options a loaded 7 becomes 2.
    value_ = clampValue(value_);
    refreshShownValue();
}

void Dropdown::onDisable() {
    // The blocker lives on the root canvas: it must not outlive a hidden or destroyed dropdown.
    if (Object* l = list_.get()) Object::destroy(l);
    if (Object* b = blocker_.get()) Object::destroy(b);
    list_ = nullptr;
    blocker_ = nullptr;
    Selectable::onDisable();
}

int Dropdown::clampValue(int v) const {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With no options the result is 0, which is not a valid index, so readers still
    // compare it with the size.
    return std::clamp(v, 0, std::max(0, int(options.size()) - 1));
}

void Dropdown::set(int v, bool notify) {
    v = clampValue(v);
    // The comparison uses the clamped value: with three options and value 2, asking for 9 changes
    // nothing and raises nothing.
    if (v == value_) return;
    value_ = v;
    // The caption is updated first, so handlers of the event already see the new text.
    refreshShownValue();
    if (notify) onValueChanged.raise(value_);
}

void Dropdown::refreshShownValue() {
    // The options are public and can shrink under value_; an index past the end blanks the caption
    // instead of reading out of bounds.
    const OptionData* o = value_ < int(options.size()) ? &options[value_] : nullptr;
    if (Text* t = captionText.get()) t->text = o ? o->text : "";
    if (Image* i = captionImage.get()) {
        i->spritePath = o ? o->imagePath : "";
        i->sprite = nullptr;
        i->setEnabled(o && !o->imagePath.empty());
    }
}

void Dropdown::addOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, {}});
    // Needed when the list was empty before: value 0 now has an option to show.
    refreshShownValue();
}

void Dropdown::clearOptions() {
    options.clear();
    value_ = 0;
    refreshShownValue();
}

// Makes a rect that fills its parent: the anchors span it and sizeDelta adds nothing. Callers then
// change only what differs.
Object* Dropdown::makeRect(const std::string& name, Object* parent) {
    Object* o = engine().stage().createObject(name, parent);
    Transform& t = o->transform();
    t.isRect = true;
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    t.sizeDelta = {0, 0};
    return o;
}

void Dropdown::show() {
    if (list_ || !isActiveAndEnabled() || !isInteractable()) return;
    Object* root = rootCanvasObject(object());
    if (!root) {
        Log::error("Dropdown '" + objectName() + "' is not under a canvas; its list cannot open");
        return;
    }

    Object* blocker = makeRect("Blocker", root);
    auto* blockerCanvas = blocker->addComponent<Canvas>();
    // Overriding the sorting gives the blocker a batch of its own at 29999, over canvases of lower
    // order and under the list at 30000.
    blockerCanvas->overrideSorting = true;
    blockerCanvas->sortingOrder = kListSortingOrder - 1;
    // Without a graphic the raycast would have nothing to find; being clear does not stop it
    // taking hits.
    blocker->addComponent<Image>()->color = Color::clear();
    auto* close = blocker->addComponent<Button>();
    close->navigation.mode = Navigation::Mode::None;
    close->onClick.join([this] { hide(); }, this);
    blocker_ = blocker;

    const int n = int(options.size());
    Object* list = makeRect("Dropdown List", object());
    Transform& lt = list->transform();
    // Anchored along the dropdown's bottom edge with the pivot at the list's top, so the list
    // hangs below the control.
    lt.anchorMin = {0, 0};
    lt.anchorMax = {1, 0};
    lt.pivot = {0.5f, 1};
    // With the default sizes three options give min(200, 120) = 120, and ten give min(200, 400) =
    // 200, with the rest reached by scrolling.
    lt.sizeDelta = {0, std::min(listHeight, itemHeight * float(n))};
    auto* listCanvas = list->addComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortingOrder = kListSortingOrder;
    list->addComponent<Image>()->color = listColor;
    list_ = list;

    Object* viewport = makeRect("Viewport", list);
    viewport->addComponent<RectMask2D>();
    Object* content = makeRect("Content", viewport);
    Transform& ct = content->transform();
    ct.anchorMin = {0, 1};
    ct.anchorMax = {1, 1};
    ct.pivot = {0.5f, 1};
    ct.sizeDelta = {0, itemHeight * float(n)};
    auto* scroll = list->addComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;

    Text* caption = captionText.get();
    std::vector<Toggle*> items;
    for (int i = 0; i < n; ++i) {
        Object* item = makeRect("Item " + std::to_string(i) + ": " + options[i].text, content);
        Transform& it = item->transform();
        it.anchorMin = {0, 1};
        it.anchorMax = {1, 1};
        it.pivot = {0.5f, 1};
        // The y axis points up, so later items go negative: at height 40, item 2 sits at -80.
        it.anchoredPosition = {0, -itemHeight * float(i)};
        it.sizeDelta = {0, itemHeight};
        item->addComponent<Image>();  // the item's background and hit area, tinted by the toggle

        Object* check = makeRect("Item Checkmark", item);
        check->transform().anchorMax = {0, 1};
        check->transform().sizeDelta = {itemHeight, 0};
        auto* checkImage = check->addComponent<Image>();
        checkImage->raycastTarget = false;

        Object* label = makeRect("Item Label", item);
        // Narrower by one item height and shifted right by half of it: with a centred pivot and
        // height 40 this frees 40 units on the left and leaves the right edge in place.
        label->transform().sizeDelta = {-itemHeight, 0};
        label->transform().anchoredPosition = {itemHeight / 2, 0};
        auto* text = label->addComponent<Text>();
        text->text = options[i].text;
        text->raycastTarget = false;
        if (caption) {
            text->fontPath = caption->fontPath;
            text->fontSize = caption->fontSize;
            text->color = caption->color;
        }
        if (!options[i].imagePath.empty()) {
            Object* pic = makeRect("Item Image", item);
            pic->transform().anchorMax = {0, 1};
            pic->transform().sizeDelta = {itemHeight, 0};
            auto* image = pic->addComponent<Image>();
            image->spritePath = options[i].imagePath;
            image->raycastTarget = false;
        }

        auto* toggle = item->addComponent<Toggle>();
        toggle->graphic = checkImage;
        toggle->navigation.mode = Navigation::Mode::Explicit;
        // Set silently and before the handler is joined; a notification here would count as a
        // choice and close the list while it is being built.
        toggle->setIsOnWithoutNotify(i == value_);
        checkImage->setEnabled(i == value_);
        // The new state is ignored on purpose of the flow: tapping the chosen item turns its
        // toggle off, set() finds no change, and the list just closes.
        toggle->onValueChanged.join([this, i](bool) { selectItem(i); }, this);
        items.push_back(toggle);
    }
    // The arrow keys walk the list top to bottom.
    for (int i = 0; i < n; ++i) {
        // The first item gets no link up and the last none down, so the walk stops at the ends.
        if (i > 0) items[i]->navigation.selectOnUp = items[i - 1];
        if (i + 1 < n) items[i]->navigation.selectOnDown = items[i + 1];
    }
    // Option 0 gives 1 and the last option gives 0; of five options, value 1 gives 1 - 1/4 = 0.75.
    // The guard avoids dividing by zero for a single option.
    if (n > 1) scroll->setVerticalNormalizedPosition(1 - float(value_) / float(n - 1));
    if (value_ < n)
        if (EventSystem* es = EventSystem::current(engine()))
            es->setSelectedGameObject(items[value_]->object());
}

void Dropdown::hide() {
    Object* list = list_.get();
    Object* blocker = blocker_.get();
    // Cleared before the destruction, so a call to hide() or selectItem() made during it finds the
    // list closed.
    list_ = nullptr;
    blocker_ = nullptr;
    if (list) Object::destroy(list);
    if (blocker) Object::destroy(blocker);
    // The selection was moved into the list by show(), so it returns to the dropdown, but not if
    // no list was open or the control is inactive.
    if (list && isActiveAndEnabled()) select();
}

void Dropdown::selectItem(int index) {
    if (!list_) return;
    // Handlers of onValueChanged run while the list is still open; if one of them closes it, the
    // hide() below does nothing.
    setValue(index);
    hide();
}

void Dropdown::onPointerClick(PointerEventData& e) {
    // Fingers pass this test too, since the event system reports touches as the left button.
    if (e.button == PointerButton::Left) show();
}

void Dropdown::onSubmit(BaseEventData&) {
    show();
}

void Dropdown::onCancel(BaseEventData&) {
    hide();
}

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class Object;

// A control that shows the chosen option and, when pressed, opens a list of all of them. The
// open list is the child "Dropdown List" (with "Viewport/Content" holding one toggle item per
// option, "Item <i>: <text>"), drawn above everything; below it a full-screen "Blocker" on the
// root canvas takes every other tap and closes the list.
class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
  public:
    struct OptionData {
        std::string text;
        std::string imagePath;  // a sprite resource, or empty
    };

    Ref<Text> captionText;
    Ref<Image> captionImage;
    std::vector<OptionData> options;
    // The open list's look, in canvas units: each item's height and the list's tallest height.
    float itemHeight = 40;
    float listHeight = 200;
    Color listColor = Color::white();
    Event<int> onValueChanged;

    int value() const { return value_; }
    // Kept within the options; raises onValueChanged when the value changes.
    void setValue(int v) { set(v, true); }
    void setValueWithoutNotify(int v) { set(v, false); }
    // Puts the chosen option's text and image on the caption.
    void refreshShownValue();
    void addOptions(const std::vector<std::string>& texts);
    void clearOptions();

    void show();
    void hide();
    bool isExpanded() const { return bool(list_); }
    Object* list() const { return list_.get(); }
    Object* blocker() const { return blocker_.get(); }

    void onPointerClick(PointerEventData& e) override;
    void onSubmit(BaseEventData& e) override;
    void onCancel(BaseEventData& e) override;

    // Fields: the selectable's, plus options ("A;B;C"), value, captionText, captionImage,
    // itemHeight, listHeight and listColor.
    static void describe(Fields<Dropdown>& f);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void set(int v, bool notify);
    int clampValue(int v) const;
    void selectItem(int index);
    Object* makeRect(const std::string& name, Object* parent);

    int value_ = 0;
    Ref<Object> list_;
    Ref<Object> blocker_;
};

}  // namespace engine

#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A one-line text entry. A press (or a keyboard submit) starts editing; while editing, the
// frame's typed text is added at the end and Backspace removes the last character; Return or
// keypad Enter ends it with onSubmitText, Escape ends it and restores the text it started with, and
// losing the selection ends it too. Each typed character passes `onValidateInput` when set (or
// else the rule of the content type); 0 refuses it.
class InputField : public Selectable, public ISubmitHandler, public IUpdateSelectedHandler {
  public:
    enum class ContentType {
        Standard = 0,
        IntegerNumber = 1,
        DecimalNumber = 2,
        Alphanumeric = 3,
        Password = 4,
        Pin = 5
    };
    // text: the current text; pos: the byte offset in it where c would go; returns the character
    // to add (c itself, or a replacement) or 0 to refuse it.
    using Validator = std::function<char32_t(const std::string& text, int pos, char32_t c)>;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // characters, not bytes; 0 is no limit
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    Validator onValidateInput;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmitText;  // Return or keypad Enter ended the edit

    const std::string& text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when the text changes.
    void setText(std::string text) { set(std::move(text), true); }
    void setTextWithoutNotify(std::string text) { set(std::move(text), false); }

    bool isFocused() const { return focused_; }
    void activateInputField();
    void deactivateInputField();

    void onPointerDown(PointerEventData& e) override;
    void onSubmit(BaseEventData& e) override;
    void onUpdateSelected(BaseEventData& e) override;
    void onDeselect(BaseEventData& e) override;

    // Fields: the selectable's, plus text, characterLimit, contentType ("Standard"…), readOnly,
    // textComponent and placeholder.
    static void describe(Fields<InputField>& f);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void set(std::string text, bool notify);
    void insert(char32_t c);
    void backspace();
    char32_t validate(char32_t c) const;
    void updateLabel();

    std::string text_;
    std::string textAtStart_;  // restored by Escape
    bool focused_ = false;
};

}  // namespace engine

/*
 * Keeps an edited UTF-8 string and the label that shows it. Once activateInputField has given the
 * field focus, onUpdateSelected turns the frame's input into edits until deactivateInputField ends
 * the session and raises onEndEdit. The edits, set, insert and backspace, change text_, then
 * refresh the label, then raise onValueChanged, so a listener finds both already up to date.
 * Limits count characters while positions and erasures are in bytes; the helpers at the top bridge
 * the two by telling a character's first byte from its continuation bytes.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

int characterCount(const std::string& s) {
    int n = 0;
    for (unsigned char b : s) n += isContinuation(b) ? 0 : 1;
    return n;
}

// The first `limit` characters of s.
std::string firstCharacters(const std::string& s, int limit) {
    // Stops at the first byte of the character after the last one kept, so a character is never
    // split. For "aéb" and a limit of 2 the characters start at bytes 0, 1 and 3, and the cut
    // falls at 3, leaving "aé". Shorter text comes back whole.
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (!isContinuation(static_cast<unsigned char>(s[i])) && n++ == limit)
            return s.substr(0, i);
    return s;
}

// Picks the byte count by range: 0xE9 gives 0xC3 0xA9. A value of 0x110000 or more gives an empty
// string.
std::string encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x110000) {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
    return out;
}

// The code points of UTF-8 text; a malformed byte is skipped.
std::u32string decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
        // Bytes that cannot start a character, and sequences cut off by the end of the text, are
        // skipped; this also keeps s[i + k] below in bounds.
        if (extra < 0 || i + extra >= s.size()) {
            ++i;
            continue;
        }
        // The shift leaves just the payload bits of the lead byte: 0x1F for one extra byte, 0x0F
        // for two, 0x07 for three.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + k]);
            if (!isContinuation(n)) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        // A broken sequence costs only its lead byte, so 0xC3 followed by 'a' still yields 'a'.
        i += ok ? extra + 1 : 1;
        if (ok) out.push_back(c);
    }
    return out;
}

bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool isAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void InputField::describe(Fields<InputField>& f) {
    Selectable::describe(f);
    // Stores the text directly, with no limit, label update or event; onEnable applies the limit
    // and fills the label.
    f.custom("text",
             [](InputField& i, std::string_view v) -> Status {
                 i.text_ = std::string(v);
                 return {};
             })
        .field("characterLimit", &InputField::characterLimit)
        .field("readOnly", &InputField::readOnly)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .custom("contentType", [](InputField& i, std::string_view v) -> Status {
            static constexpr std::string_view kNames[] = {
                "Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric", "Password", "Pin"};
            // Takes the name or its number, so "Pin" and "5" mean the same. The order of kNames
            // must match the enum's values.
            for (int k = 0; k < 6; ++k)
                if (v == kNames[k] || v == std::to_string(k)) {
                    i.contentType = ContentType(k);
                    return {};
                }
            return Error{"contentType: '" + std::string(v) +
                         "' is not a content type such as Standard"};
        });
}

void InputField::onEnable() {
    Selectable::onEnable();
    if (characterLimit > 0) text_ = firstCharacters(text_, characterLimit);
    updateLabel();
}

void InputField::onDisable() {
    // Ends a running edit first, so onEndEdit is raised even when the field is disabled while
    // being edited.
    deactivateInputField();
    Selectable::onDisable();
}

void InputField::set(std::string text, bool notify) {
    // Cutting comes before the comparison: with a limit of 3 and "abc" held, setting "abcd" counts
    // as no change and raises nothing.
    if (characterLimit > 0) text = firstCharacters(text, characterLimit);
    if (text == text_) return;
    text_ = std::move(text);
    updateLabel();
    if (notify) onValueChanged.raise(text_);
}

void InputField::updateLabel() {
    if (Text* t = textComponent.get()) {
        // The mask has one asterisk per character, not per byte; text_ itself stays readable to
        // callers and events.
        const bool masked = contentType == ContentType::Password || contentType == ContentType::Pin;
        t->text = masked ? std::string(characterCount(text_), '*') : text_;
    }
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::activateInputField() {
    if (!object() || !isActiveAndEnabled() || !isInteractable() || readOnly) return;
    // Activating an already focused field must not replace textAtStart_, or Escape would restore a
    // half-edited text.
    if (!focused_) {
        focused_ = true;
        textAtStart_ = text_;
    }
    if (EventSystem* es = EventSystem::current(engine());
        es && es->currentSelectedGameObject() != object())
        es->setSelectedGameObject(object());
}

void InputField::deactivateInputField() {
    // Together with clearing focused_ before the event, this gives one onEndEdit per edit, even if
    // a listener calls back in here.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.raise(text_);
}

void InputField::onPointerDown(PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (e.button == PointerButton::Left) activateInputField();
}

void InputField::onSubmit(BaseEventData&) {
    if (!focused_) activateInputField();
}

void InputField::onDeselect(BaseEventData& e) {
    Selectable::onDeselect(e);
    deactivateInputField();
}

char32_t InputField::validate(char32_t c) const {
    const int pos = int(text_.size());
    // A custom validator replaces the content type's rule entirely.
    if (onValidateInput) return onValidateInput(text_, pos, c);
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return c;
        case ContentType::Pin:
            return isDigit(c) ? c : 0;
        case ContentType::Alphanumeric:
            return isDigit(c) || isAsciiLetter(c) ? c : 0;
        case ContentType::IntegerNumber:
            if (isDigit(c)) return c;
            // A minus is accepted only as the first character: "-5" can be typed, "5-" cannot.
            return c == '-' && text_.empty() ? c : 0;
        case ContentType::DecimalNumber:
            if (isDigit(c)) return c;
            if (c == '-' && text_.empty()) return c;
            return c == '.' && text_.find('.') == std::string::npos ? c : 0;
    }
    return c;
}

void InputField::insert(char32_t c) {
    // Control characters are dropped before validation, so a validator is not asked about them.
    // The limit is checked next, so it is not asked when the field is full either.
    if (c < 0x20 || c == 0x7F) return;
    if (characterLimit > 0 && characterCount(text_) >= characterLimit) return;
    c = validate(c);
    if (c == 0) return;
    text_ += encode(c);
    updateLabel();
    onValueChanged.raise(text_);
}

void InputField::backspace() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to the start of the last character: for "aé" it goes from
    // byte 2 to byte 1 and leaves "a".
    size_t i = text_.size() - 1;
    while (i > 0 && isContinuation(static_cast<unsigned char>(text_[i]))) --i;
    text_.erase(i);
    updateLabel();
    onValueChanged.raise(text_);
}

void InputField::onUpdateSelected(BaseEventData& e) {
    if (!focused_) return;
    Input* in = Input::of(engine());
    if (!in) return;
    // While editing, the keys belong to the field: no navigation or submit elsewhere.
    e.use();
    // Escape is handled first and returns, so characters typed in the same frame are discarded.
    // onEndEdit then carries the restored text.
    if (in->getKeyDown(KeyCode::Escape)) {
        set(textAtStart_, true);
        deactivateInputField();
        return;
    }
    // Backspace runs before the frame's typed text, so it removes a character that was there
    // before this frame.
    if (in->getKeyDown(KeyCode::Backspace)) backspace();
    for (char32_t c : decode(in->inputString())) insert(c);
    // Return is checked after the inserts, so the submitted text includes this frame's characters.
    // onSubmitText comes before onEndEdit.
    if (in->getKeyDown(KeyCode::Return) || in->getKeyDown(KeyCode::KeypadEnter)) {
        onSubmitText.raise(text_);
        deactivateInputField();
    }
}

}  // namespace engine

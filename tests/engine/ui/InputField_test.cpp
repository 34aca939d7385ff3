/*
 * Drives a text field through simulated typing, keys and taps, and checks its text, its label, its
 * focus and the events it raises. SetUp() builds one field with a label and records the three text
 * events in changes, ends and submits. The helpers type() and key() feed the input and then step
 * frames, so results can be checked as soon as they return. The field takes typed text only while
 * focused, so a test taps or activates it first.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/engine/ui/InteractiveFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

using Texts = std::vector<std::string>;

class InputFieldTest : public InteractiveFixture {
  protected:
    InputField* field = nullptr;
    Text* label = nullptr;
    Texts changes, ends, submits;

    void SetUp() override {
        InteractiveFixture::SetUp();
        Object* o = target(canvas, "Name", {500, 250}, {400, 60});
        label = rect(o, "Text")->addComponent<Text>();
        // The label covers part of the field, so it is kept out of raycasts and a tap lands on the
        // field's own image.
        label->raycastTarget = false;
        field = o->addComponent<InputField>();
        field->textComponent = label;
        field->onValueChanged.join([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.join([this](const std::string& t) { ends.push_back(t); });
        field->onSubmitText.join([this](const std::string& t) { submits.push_back(t); });
    }
    void type(const std::string& text) {
        input->typeText(text);
        frame();
    }
    void key(KeyCode k) {
        input->key(k);
        frame(2);
    }
};

TEST_F(InputFieldTest, ValidatorRefusesCharactersAndBackspaceRemovesTheLast) {
    // Letters, digits and the space, as a child's name allows.
    field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
        bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
        // Returning 0 drops the character; any other value is what gets inserted.
        return ok ? c : 0;
    };
    type("Mia");
    EXPECT_EQ(field->text(), "") << "typing before the field is focused goes nowhere";

    ASSERT_TRUE(tap(field->object()).ok());
    ASSERT_TRUE(field->isFocused());
    type("Ab_1 !\xC3\xA9");
    EXPECT_EQ(field->text(), "Ab1 ");
    EXPECT_EQ(label->text, "Ab1 ");
    key(KeyCode::Backspace);
    key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Ab");
    // One event for each accepted character and each removal. The refused '_', '!' and 'é' raise
    // none, nor did the typing before focus.
    EXPECT_EQ(changes, (Texts{"A", "Ab", "Ab1", "Ab1 ", "Ab1", "Ab"}));

    key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(submits, (Texts{"Ab"}));
    EXPECT_EQ(ends, (Texts{"Ab"}));
}

TEST_F(InputFieldTest, LimitEscapeAndKeysStayInTheField) {
    field->characterLimit = 3;
    Button* next = button("Next", {500, 100});
    field->navigation.mode = Navigation::Mode::Explicit;
    // Down would lead to this button by explicit navigation, so a selection that stays put shows
    // that editing holds the arrow key back.
    field->navigation.selectOnDown = next;
    field->activateInputField();
    type("\xC3\xA9t\xC3\xA9s");  // "étés": characters, not bytes, count
    // The fourth character is refused, though the three kept ones already take five bytes. The
    // Backspace below removes a whole two-byte 'é', never half of it.
    EXPECT_EQ(field->text(), "\xC3\xA9t\xC3\xA9");
    key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "\xC3\xA9t");
    key(KeyCode::DownArrow);
    EXPECT_EQ(events->currentSelectedGameObject(), field->object())
        << "arrows do not leave a field being edited";
    key(KeyCode::Escape);
    EXPECT_EQ(field->text(), "") << "Escape restores the text editing started with";
    // Escape ends the edit once, with the restored text, and does not submit.
    EXPECT_EQ(ends, (Texts{""}));
    EXPECT_TRUE(submits.empty());

    // Text set by code is cut to characterLimit too, not just typed text.
    field->setText("abcdef");
    EXPECT_EQ(field->text(), "abc");
    field->contentType = InputField::ContentType::Pin;
    // The Pin type masks what the label shows, one star for each character.
    field->setText("12");
    EXPECT_EQ(label->text, "**");
}

}  // namespace

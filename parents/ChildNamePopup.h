#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/profiles/ChildFileNames.h"

namespace engine {
class Button;
class InputField;
class Object;
}  // namespace engine

// What the add and rename popups of a child share: the name field with its character filter
// (ASCII letters, digits and the space), the confirm button that is live only while the
// trimmed name is not empty, the close button, and the notice that says why a name was refused
// (shown 1 s, then the field is emptied; the popup stays open).
class ChildNamePopup : public engine::Component {
  public:
    static constexpr double kNoticeSeconds = 1.0;
    static constexpr double kCloseDelay = 0.4;

    engine::Ref<engine::InputField> InputField_;
    engine::Ref<engine::Object> AlreadyAddText;

    // The character filter of both name fields: the character, or 0 to drop it.
    static char32_t MyValidate(char32_t c);
    // The text id of a refusal's notice.
    static const char* noticeId(ChildFileNames::Refusal refusal);
    // The name as typed, without the white space around it.
    static std::string trimmed(const std::string& text);

    void OnStartField();
    void OnCloseButtonPressed(engine::Object* button);
    // The notice for a refusal; the popup stays open.
    void showRefusal(ChildFileNames::Refusal refusal);

  protected:
    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    // The confirm button's handler.
    virtual void onConfirm(engine::Object* button) = 0;
    engine::Button* confirmButton() const;

  private:
    engine::Co noticeFor(ChildFileNames::Refusal refusal);
};

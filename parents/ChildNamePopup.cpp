/*
 * Wires the name field, confirm and close buttons by path in awake, and undoes those bindings in
 * onDestroy with the same owner, this. Each edit of the text runs OnStartField, which turns the
 * confirm button on or off; a press goes to the derived class through onConfirm. The derived class
 * answers either with showRefusal, whose coroutine times the notice, or by invoking "onClose", the
 * name bound in awake.
 */
#include "parents/ChildNamePopup.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocalizationExtention.h"

using namespace downloadpopup;

namespace {
constexpr const char* kConfirmPaths[] = {"Panel/Btn_Add", "Panel/Btn_Save"};
}

// Plain ASCII ranges, so the result does not depend on the locale: '7' comes back as itself, while
// '-' and 'é' give 0.
char32_t ChildNamePopup::MyValidate(char32_t c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    return letter || digit || c == ' ' ? c : 0;
}

const char* ChildNamePopup::noticeId(ChildFileNames::Refusal refusal) {
    switch (refusal) {
        case ChildFileNames::Refusal::Duplicate:
            return "txtNameAlreadyUsed";
        case ChildFileNames::Refusal::Reserved:
            return "txtNameReserved";
        case ChildFileNames::Refusal::TooLong:
            return "txtNameTooLong";
        default:
            return "txtProfileNotSaved";
    }
}

std::string ChildNamePopup::trimmed(const std::string& text) {
    return std::string(ChildFileNames::withoutSurroundingSpace(text));
}

// Tries the paths in order and takes the first object that carries a Button, so one base serves
// both popup layouts; null when neither has one.
engine::Button* ChildNamePopup::confirmButton() const {
    for (const char* path : kConfirmPaths)
        if (engine::Object* o = object()->find(path))
            if (auto* button = o->getComponent<engine::Button>()) return button;
    return nullptr;
}

void ChildNamePopup::awake() {
    if (engine::Object* field = object()->find("Panel/InputField"))
        InputField_ = engine::Ref<engine::InputField>(field->getComponent<engine::InputField>());
    AlreadyAddText = engine::Ref<engine::Object>(object()->find("Panel/AlreadyAddText"));
    if (engine::InputField* field = InputField_.get())
        field->onValueChanged.join([this](const std::string&) { OnStartField(); }, this);
    if (engine::Button* confirm = confirmButton()) {
        engine::Object* o = confirm->object();
        bindClick(confirm, this, [this, o] { onConfirm(o); });
    }
    if (engine::Object* close = object()->find("Panel/Btn_Close"))
        bindClick(close->getComponent<engine::Button>(), this,
                  [this, close] { OnCloseButtonPressed(close); });
    bindMethod("onClose", [] { backStep(true); });
}

void ChildNamePopup::onEnable() {
    if (engine::InputField* field = InputField_.get())
        field->onValidateInput = [](const std::string&, int, char32_t c) { return MyValidate(c); };
    OnStartField();
}

void ChildNamePopup::onDestroy() {
    if (engine::InputField* field = InputField_.get()) field->onValueChanged.leaveAll(this);
    unbindClick(confirmButton(), this);
    if (engine::Object* close = object()->find("Panel/Btn_Close"))
        unbindClick(close->getComponent<engine::Button>(), this);
}

void ChildNamePopup::OnStartField() {
    engine::InputField* field = InputField_.get();
    // A name of three spaces trims to empty and counts as not ready, and so does a missing field.
    const bool ready = field && !trimmed(field->text()).empty();
    if (engine::Button* confirm = confirmButton()) {
        confirm->setInteractable(ready);
        if (engine::Object* label = confirm->object()->find("Text"))
            if (auto* outline = label->getComponent<engine::Outline>()) outline->setEnabled(ready);
    }
}

void ChildNamePopup::OnCloseButtonPressed(engine::Object* button) {
    if (!gateOpen()) return;
    closeGate();
    click();
    bounce(button);
    invoke("onClose", kCloseDelay);
}

void ChildNamePopup::showRefusal(ChildFileNames::Refusal refusal) {
    // A notice still running is stopped first. Otherwise, with refusals at 0 s and 0.6 s, the
    // first one's timer would hide the second notice at 1.0 s, after 0.4 s instead of 1 s.
    stopCoroutine("notice");
    startCoroutine("notice", noticeFor(refusal));
}

engine::Co ChildNamePopup::noticeFor(ChildFileNames::Refusal refusal) {
    // The popup may be destroyed during the wait, so the coroutine holds a Ref to it and checks
    // that before it touches a member again.
    engine::Ref<ChildNamePopup> self(this);
    if (engine::Object* notice = AlreadyAddText.get()) {
        if (auto* text = notice->getComponent<engine::Text>())
            LocalizationExtention::setTextWithID(text, noticeId(refusal));
        notice->setActive(true);
    }
    co_await engine::waitForSeconds(kNoticeSeconds);
    if (!self.get()) co_return;
    if (engine::Object* notice = AlreadyAddText.get()) notice->setActive(false);
    if (engine::InputField* field = InputField_.get()) field->setText("");
}

/*
 * Runs the popup in which a parent types a remark and sends it. A repeating refresh enables the
 * send button while the field holds more than blanks. A press passes the gate, then the text and
 * the connection are checked before GameUIController posts the remark together with the current
 * language. The outcome is told in a toast that a delayed call hides again, and success also takes
 * the popup away.
 */
#include "parents/ReportTranslationerror.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocaleManager.h"
#include "foundation/localization/LocalizationExtention.h"
#include "parents/ChildNamePopup.h"
#include "shell/GameUIController.h"

using namespace downloadpopup;

namespace {
bool blank(const std::string& text) {
    // Text that trims to nothing counts as empty, by the same trimming that ChildNamePopup uses.
    return ChildNamePopup::trimmed(text).empty();
}
}  // namespace

void ReportTranslationerror::awake() {
    if (engine::Object* field = object()->find("Panel/InputField"))
        Entertext = engine::Ref<engine::InputField>(field->getComponent<engine::InputField>());
    if (engine::Object* send = object()->find("Panel/Btn_Send")) {
        SendBtn = engine::Ref<engine::Button>(send->getComponent<engine::Button>());
        // The handler captures this, so onDestroy has to unbind it under the same owner.
        bindClick(SendBtn.get(), this, [this, send] { OnSendButtonPressed(send); });
    }
    if (engine::Object* close = object()->find("Panel/Btn_Close"))
        bindClick(close->getComponent<engine::Button>(), this,
                  [this, close] { OnCloseButtonPressed(close); });
    bindMethod("DestoryPopUp", [this] { DestoryPopUp(); });
    bindMethod("onclose", [] { backStep(true); });
    bindMethod("refresh", [this] { refreshSendButton(); });
    bindMethod("hideToast", [] { GameUIController::Instance()->DisableReportTranslationToast(); });
    refreshSendButton();
}

void ReportTranslationerror::start() {
    // Polling every 0.01 s lets the button follow the field without a change event, also after the
    // code itself clears the text.
    invokeRepeating("refresh", 0, kCheckPeriod);
}

void ReportTranslationerror::onDestroy() {
    unbindClick(SendBtn.get(), this);
    if (engine::Object* close = object()->find("Panel/Btn_Close"))
        unbindClick(close->getComponent<engine::Button>(), this);
}

void ReportTranslationerror::refreshSendButton() {
    engine::InputField* field = Entertext.get();
    const bool ready = field && !blank(field->text());
    if (engine::Button* send = SendBtn.get()) {
        send->setInteractable(ready);
        if (engine::Object* label = send->object()->find("Text"))
            if (auto* outline = label->getComponent<engine::Outline>()) outline->setEnabled(ready);
    }
}

void ReportTranslationerror::showToast(const char* textId) {
    GameUIController* ui = GameUIController::Instance();
    if (engine::Object* toast = ui->ToastMessage.get()) {
        // The label gets its text before the toast is activated, so the previous message is not
        // seen first.
        if (engine::Object* label = toast->find("Text"))
            if (auto* text = label->getComponent<engine::Text>())
                LocalizationExtention::setTextWithID(text, textId);
        toast->setActive(true);
    }
}

void ReportTranslationerror::OnSendButtonPressed(engine::Object* button) {
    if (!gateOpen()) return;
    // The gate closes before anything is sent, so a quick second press cannot post the same remark
    // again.
    closeGate();
    click();
    bounce(button);
    engine::InputField* field = Entertext.get();
    if (!field) return;
    // A press can still arrive between two refreshes when the text has just become blank; it sends
    // nothing and empties the field.
    if (blank(field->text())) {
        field->setText("");
        return;
    }
    GameUIController* ui = GameUIController::Instance();
    // Nothing that was not sent is reported as sent: the parent is told why and keeps the
    // popup with the text, to try again.
    if (!ui->isInternetAvailable()) {
        ui->ShowReportTranslationToast(true);
        invoke("hideToast", kDestroyDelay);
        return;
    }
    // EN is reported when there is no LocaleManager or it has no current locale.
    std::string language = "EN";
    if (LocaleManager* locale = LocaleManager::cached(); locale && locale->currentLocale)
        language = locale->currentLocale->languageLocale;
    // A false Status leaves the field untouched, and only the toast is scheduled to go; the log
    // line is fixed text.
    if (engine::Status sent = ui->postuserfeedback(field->text(), language); !sent) {
        engine::Log::error("Translation report not sent");
        showToast("txtReportNotSent");
        invoke("hideToast", kDestroyDelay);
        return;
    }
    field->setText("");
    ui->ShowReportTranslationToast(false);
    // The 0.45 s leave the toast on screen for a moment before DestoryPopUp hides it and steps
    // back.
    invoke("DestoryPopUp", kDestroyDelay);
}

void ReportTranslationerror::DestoryPopUp() {
    closeGate();
    GameUIController::Instance()->DisableReportTranslationToast();
    backStep(true);
}

void ReportTranslationerror::OnCloseButtonPressed(engine::Object* button) {
    if (!gateOpen()) return;
    closeGate();
    click();
    bounce(button);
    // The back step waits 0.4 s so that the button's bounce can be seen.
    invoke("onclose", kCloseDelay);
}

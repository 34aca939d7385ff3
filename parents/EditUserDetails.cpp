/*
 * Renames a child from a text field that starts with the row's current name. start takes the old
 * name from currentSelectObject, which must be set by then, and OnADDBtnClick compares the trimmed
 * text with it. An edited name passes the refusal check, goes onto the row and then to the profile
 * service; a refusal at either point shows a notice and skips the close. Success and an untouched
 * field both end in the delayed close.
 */
#include "parents/EditUserDetails.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/profiles/MultiUserController.h"

using namespace downloadpopup;

void EditUserDetails::awake() {
    ChildNamePopup::awake();
    bindMethod("onConfirmClose", [] { backStep(true); });
}

void EditUserDetails::start() {
    engine::Object* row = currentSelectObject.get();
    currentChildName = row ? row->name() : "";
    // Filled in without notifying, so an untouched field counts as no edit.
    if (engine::InputField* field = InputField_.get()) {
        field->setTextWithoutNotify(currentChildName);
        field->onValueChanged.join([this](const std::string& t) { OnInputFieldText(t); }, this);
    }
    OnStartField();
}

void EditUserDetails::onDisable() {
    currentSelectObject = {};
}

void EditUserDetails::OnInputFieldText(const std::string& text) {
    // Stays set even when the old text is typed back, so such an edit still goes through the name
    // check.
    isUpdateText = true;
}

void EditUserDetails::nameRow(engine::Object* row, const std::string& name) {
    if (!row) return;
    // start reads the object name back as the child's name, so it has to change together with the
    // visible label.
    row->setName(name);
    if (engine::Object* label = row->find("Text"))
        if (auto* text = label->getComponent<engine::Text>()) text->text = name;
}

void EditUserDetails::OnADDBtnClick(engine::Object* button) {
    if (!gateOpen()) return;
    if (auto* prefs = engine().service<engine::Preferences>())
        if (!prefs->setInt("IsFirstTimeUserAdd", 1))
            engine::Log::error("EditUserDetails: the first add was not stored");
    click();
    bounce(button);
    engine::InputField* field = InputField_.get();
    const std::string name = trimmed(field ? field->text() : "");
    closeGate();
    if (name != currentChildName || isUpdateText) {
        MultiUserController* profiles = MultiUserController::Instance();
        // Checked before the row is touched, so a refusal here leaves nothing to undo.
        ChildFileNames::Refusal refusal =
            ChildFileNames::refusalOf(name, profiles->LoadCreatedUserDataFromAddUser());
        engine::Object* row = currentSelectObject.get();
        if (refusal == ChildFileNames::Refusal::None) {
            nameRow(row, name);
            if (!profiles->OnEditUserDetails(name, currentChildName)) {
                // Undoes both the object name and the label: if renaming "Mia" to "Zoe" fails in
                // the service, the row reads "Mia" again.
                nameRow(row, currentChildName);
                refusal = ChildFileNames::Refusal::NotSaved;
            }
        }
        if (refusal != ChildFileNames::Refusal::None) {
            showRefusal(refusal);
            return;
        }
    }
    invoke("onConfirmClose", kConfirmCloseDelay);
    currentSelectObject = {};
}

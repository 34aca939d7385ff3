/*
 * Runs a typed name through a check against the stored children and then a save; the first step to
 * refuse decides the notice, and success schedules the base's "onClose".
 */
#include "parents/AddUserPopupScript.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/ui/InputField.h"
#include "foundation/profiles/MultiUserController.h"
#include "parents/AddEditUserPopUp.h"

using namespace downloadpopup;

void AddUserPopupScript::onEnable() {
    // The field is emptied before the base runs, because the base reads it to set the confirm
    // button: an empty name leaves the button off.
    if (engine::InputField* field = InputField_.get()) field->setText("");
    ChildNamePopup::onEnable();
}

void AddUserPopupScript::OnADDBtnClick(engine::Object* button) {
    if (!gateOpen()) return;
    if (auto* prefs = engine().service<engine::Preferences>())
        if (!prefs->setInt("IsFirstTimeUserAdd", 1))
            engine::Log::error("AddUserDetails: the first add was not stored");
    click();
    bounce(button);
    engine::InputField* field = InputField_.get();
    const std::string name = trimmed(field ? field->text() : "");
    closeGate();
    MultiUserController* profiles = MultiUserController::Instance();
    ChildFileNames::Refusal refusal =
        ChildFileNames::refusalOf(name, profiles->LoadCreatedUserDataFromAddUser());
    // The save is tried only for a name that passed the check, so a failed save cannot hide a more
    // exact refusal such as Duplicate.
    if (refusal == ChildFileNames::Refusal::None && !profiles->OnAddNewUser(name, true))
        refusal = ChildFileNames::Refusal::NotSaved;
    if (refusal != ChildFileNames::Refusal::None) {
        showRefusal(refusal);
        return;
    }
    if (AddEditUserPopUp* list = AddEditUserPopUp::Instance->get())
        list->AddSelectableInListForNavigation();
    invoke("onClose", kCloseDelay);
}

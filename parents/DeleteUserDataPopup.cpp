/*
 * Asks for a yes before a child is deleted, with the row to delete handed in through ObjToDelete.
 * That reference has to be set before start, which puts the row's name into the question. Yes
 * deletes the profile first, then the row, then closes the popup and lets the list update. No and
 * Close share one closing step.
 */
#include "parents/DeleteUserDataPopup.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocalizationExtention.h"
#include "foundation/profiles/MultiUserController.h"
#include "parents/AddEditUserPopUp.h"

using namespace downloadpopup;

namespace {
// Null when the path leads nowhere or the object there has no Button.
engine::Button* buttonAt(engine::Object* root, const char* path) {
    engine::Object* o = root->find(path);
    return o ? o->getComponent<engine::Button>() : nullptr;
}
// awake binds these by position, so the order Yes, No, Close matters.
constexpr const char* kButtons[] = {"Panel/Btn_Yes", "Panel/Btn_No", "Panel/Btn_Close"};
}  // namespace

void DeleteUserDataPopup::awake() {
    ObjText = engine::Ref<engine::Object>(object()->find("Panel/txtMessage"));
    bindClick(buttonAt(object(), kButtons[0]), this, [this] { OnYesBtnClick(); });
    bindClick(buttonAt(object(), kButtons[1]), this, [this] { OnNoBtnClick(); });
    bindClick(buttonAt(object(), kButtons[2]), this, [this] { OnCloseBtnClick(); });
}

void DeleteUserDataPopup::onDestroy() {
    for (const char* path : kButtons) unbindClick(buttonAt(object(), path), this);
}

void DeleteUserDataPopup::start() {
    engine::Object* row = ObjToDelete.get();
    engine::Object* message = ObjText.get();
    if (!row || !message) return;
    if (auto* text = message->getComponent<engine::Text>())
        LocalizationExtention::setFormattedTextWithID(text, "txtDeleteProfileConfirm",
                                                      TextFormation("###", row->name()));
}

void DeleteUserDataPopup::onDisable() {
    ObjToDelete = {};
}

void DeleteUserDataPopup::OnYesBtnClick() {
    // The question is answered only with the gate open, so a tap that arrives while the Delete
    // tap's gate is still closed deletes nothing.
    if (!gateOpen()) return;
    engine::Object* row = ObjToDelete.get();
    if (!row) return;
    // The row's object name doubles as the child's name for the profile service.
    const std::string name = row->name();
    if (!MultiUserController::Instance()->OnDeleteXml(name)) {
        engine::Log::error("DeleteUserFromGame: the child was not deleted");
        // OnCloseBtnClick tests the gate itself, so closing the gate earlier in this method would
        // leave the popup open after the answer.
        OnCloseBtnClick();
        return;
    }
    engine::Object::destroy(row);
    OnCloseBtnClick();
    if (AddEditUserPopUp* list = AddEditUserPopUp::Instance->get())
        list->RemoveFromSelectableList();
    ObjToDelete = {};
}

void DeleteUserDataPopup::OnNoBtnClick() {
    OnCloseBtnClick();
}

void DeleteUserDataPopup::OnCloseBtnClick() {
    if (!gateOpen()) return;
    click();
    backStep(false);
}

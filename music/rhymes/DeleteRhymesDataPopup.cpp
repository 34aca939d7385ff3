/*
 * Asks whether to delete one rhyme and carries out the answer. ObjToDelete holds the row in
 * question. Yes hides that row, has the library delete its bundle and notes the id in deleted_;
 * two delayed calls then update the list's message and go back. No and Close only go back. When
 * the popup is hidden, onDisable takes the noted ids out of the stored list.
 */
#include "music/rhymes/DeleteRhymesDataPopup.h"

#include <algorithm>

#include "content/packs/DownloadedIdList.h"
#include "content/rhymes/RhymesAssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"
#include "music/rhymes/DeleteRhymes.h"
#include "music/rhymes/RhymeRows.h"
#include "music/rhymes/RhymesDeletePopup.h"

namespace {
constexpr const char* kBackClick = "onBackClick";
constexpr const char* kCountSend = "rhymesDeleteCountSend";
constexpr const char* kKey = RhymesAssetBundleManager::kPlayableIdsKey;

// The ids of a stored list: unreadable pieces skipped, each id once, in order.
std::vector<int> idsOnce(const std::string& text) {
    std::vector<int> ids;
    // Ids 3, 5, 3 give 3, 5: the first occurrence sets the place.
    for (int id : DownloadedIdList::ids(DownloadedIdList::split(text)))
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}
}  // namespace

void DeleteRhymesDataPopup::awake() {
    // invoke names its target by these strings, so both are bound here, before a button can
    // schedule them.
    bindMethod(kBackClick, [this] { onBackClick(); });
    bindMethod(kCountSend, [this] { rhymesDeleteCountSend(); });
    auto bind = [this](const char* path, void (DeleteRhymesDataPopup::*handler)(engine::Object*)) {
        engine::Object* o = object()->find(path);
        engine::Button* b = RhymeRows::button(o, "");
        if (!b) return;
        engine::Ref<engine::Object> control(o);
        // The click looks the control up again through its Ref and does nothing if it is gone. A
        // path without a button stays unbound.
        b->onClick.join(
            [this, handler, control] {
                if (engine::Object* c = control.get()) (this->*handler)(c);
            },
            this);
    };
    bind("Panel/Btn_Yes", &DeleteRhymesDataPopup::OnYesBtnClick);
    bind("Panel/Btn_No", &DeleteRhymesDataPopup::OnNoBtnClick);
    bind("Panel/Btn_Close", &DeleteRhymesDataPopup::OnCloseBtnClick);
}

void DeleteRhymesDataPopup::onEnable() {
    auto* prefs = engine().service<engine::Preferences>();
    enableRhymes = idsOnce(prefs ? prefs->getString(kKey, RhymesAssetBundleManager::kDefaultIds)
                                 : RhymesAssetBundleManager::kDefaultIds);
}

void DeleteRhymesDataPopup::OnYesBtnClick(engine::Object* control) {
    if (engine::Object* row = ObjToDelete.get()) {
        row->setActive(false);
        const int id = RhymeRows::idOf(row);
        std::erase(enableRhymes, id);
        // onDisable subtracts these ids from the list as stored by then, so the deletion must be
        // noted here as well as in enableRhymes.
        deleted_.push_back(id);
        if (RhymesAssetBundleManager* lib = RhymesAssetBundleManager::instance())
            lib->deleteRhymesBundle(id);
        InputController::Instance()->DisableInputForDelay(0.5);
        CommonAnimationController::Instance()->Object_Scale_Animation(control, 0);
        AudioManager::Instance()->PlayButtonClickSound();
        invoke(kBackClick, 0.4);
    }
    // Due at 0.2 s, ahead of the return at 0.4 s, so the list's message is handled before the
    // popup goes back.
    invoke(kCountSend, 0.2);
    // With the row cleared, a second Yes finds nothing to delete.
    ObjToDelete = engine::Ref<engine::Object>();
}

void DeleteRhymesDataPopup::OnNoBtnClick(engine::Object* control) {
    InputController::Instance()->DisableInputForDelay(0.5);
    CommonAnimationController::Instance()->Object_Scale_Animation(control, 0);
    AudioManager::Instance()->PlayButtonClickSound();
    invoke(kBackClick, 0.4);
}

void DeleteRhymesDataPopup::OnCloseBtnClick(engine::Object* control) {
    // Only Close checks the input gate itself; past it, the path is the same as for No.
    if (!InputController::canInput()) return;
    OnNoBtnClick(control);
}

void DeleteRhymesDataPopup::rhymesDeleteCountSend() {
    // The portrait list takes precedence; the landscape one is told only when there is no portrait
    // instance.
    if (RhymesDeletePopup* portrait = RhymesDeletePopup::instance())
        portrait->onShowNoRhymesMessage();
    else if (DeleteRhymes* landscape = DeleteRhymes::instance())
        landscape->onShowNoRhymesMessage();
}

void DeleteRhymesDataPopup::onBackClick() {
    // The row is already hidden by now, so the portrait list's focus order is rebuilt after that
    // change and before the stack goes back.
    if (KeyboardNavigationController::isKeyBoardNavigation.get())
        if (RhymesDeletePopup* portrait = RhymesDeletePopup::instance())
            portrait->buildNavigation();
    StackManager::Instance()->OnBackButtonPressed(true);
}

void DeleteRhymesDataPopup::onDisable() {
    // No leaves the row set, so it is dropped here and does not remain the target after the popup
    // is hidden.
    ObjToDelete = engine::Ref<engine::Object>();
    auto* prefs = engine().service<engine::Preferences>();
    if (!prefs) return;
    // The stored list as it is now, less what was deleted here: a download that completed
    // while the question was up keeps the id the library appended.
    std::vector<int> ids = idsOnce(prefs->getString(kKey, RhymesAssetBundleManager::kDefaultIds));
    // With 1, 2, 3 stored, 2 deleted here and 4 added meanwhile, 1, 3, 4 is written back. After No
    // with nothing noted, the list is still rewritten, without repeats.
    std::erase_if(ids, [this](int id) {
        return std::find(deleted_.begin(), deleted_.end(), id) != deleted_.end();
    });
    RhymeRows::store(engine(), kKey, DownloadedIdList::join(ids));
    if (RhymesAssetBundleManager* lib = RhymesAssetBundleManager::instance())
        lib->resetRandomPlayRhymesList();
}

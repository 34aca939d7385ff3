/*
 * Fills a delete list with rows and passes a chosen row to the confirmation popup. awake binds the
 * delayed method and the close button; start builds the rows, then sets scrolling, the empty
 * message and the keyboard links, which depend on the rows being there. A click stores the row in
 * selectChild, and deleteChild picks it up after a delay of 0.4. The row itself is not removed
 * here.
 */
#include "music/rhymes/RhymesDeleteList.h"

#include "content/rhymes/RhymesAssetBundleManager.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/screens/CommonAnimationController.h"
#include "foundation/screens/StackManager.h"
#include "music/rhymes/DeleteRhymesDataPopup.h"
#include "music/rhymes/RhymeRows.h"

namespace {
constexpr const char* kDeleteChild = "deleteChild";
// Up to this many rows fit the list without scrolling.
constexpr int kRowsWithoutScrolling = 4;
}  // namespace

void RhymesDeleteList::awake() {
    // Bound by name so that the invoke in onDeleteRhymesClick can find it.
    bindMethod(kDeleteChild, [this] { deleteChild(); });
    if (engine::Button* close = RhymeRows::button(closeButton.get(), "")) {
        close->onClick.join(
            [this] {
                if (engine::Object* c = closeButton.get()) onCloseClick(c);
            },
            this);
    }
}

bool RhymesDeleteList::isKeyboard() const {
    return KeyboardNavigationController::isKeyBoardNavigation.get();
}

void RhymesDeleteList::start() {
    RhymesAssetBundleManager* lib = RhymesAssetBundleManager::instance();
    engine::Object* container = RhymesContainer.get();
    int rows = 0;
    if (lib && container) {
        RhymesList = lib->lstRhymesBundleDataDetails;
        for (const PhotoDownloadAssetBundleDetails& record : RhymesList) {
            // The built-in rhyme cannot be deleted.
            if (!record.isBundleDownloaded || lib->isDefault(record.Bundle_Id)) continue;
            engine::Object* row = RhymeRows::make(*this, rowTemplate, container,
                                                  "Rhymes_" + std::to_string(record.Bundle_Id));
            if (!row) continue;
            RhymeRows::setText(row, titlePath(), record.CategoryName);
            // The handler keeps a Ref and asks it again at the click, so a row that is gone by
            // then is ignored.
            engine::Ref<engine::Object> weak(row);
            if (engine::Button* del = RhymeRows::button(deleteControlOf(row), ""))
                del->onClick.join(
                    [this, weak] {
                        if (engine::Object* r = weak.get()) onDeleteRhymesClick(r);
                    },
                    this);
            ++rows;
        }
    }
    // Four rows turn vertical scrolling off; with five the setting stays as it was. Only rows
    // built above count.
    if (engine::ScrollRect* scroll = ScrollView.get(); scroll && rows <= kRowsWithoutScrolling)
        scroll->vertical = false;
    onShowNoRhymesMessage();
    if (isKeyboard()) buildNavigation();
}

// Rows come from ScrollContent, while start and the message check use RhymesContainer. Destroyed
// and hidden rows are left out.
std::vector<engine::Object*> RhymesDeleteList::shownRows() const {
    std::vector<engine::Object*> rows;
    if (engine::Object* content = ScrollContent.get())
        for (engine::Object* row : content->children())
            if (row->isAlive() && row->activeSelf()) rows.push_back(row);
    return rows;
}

void RhymesDeleteList::onShowNoRhymesMessage() {
    bool any = false;
    if (engine::Object* container = RhymesContainer.get())
        for (engine::Object* row : container->children())
            any = any || (row->isAlive() && row->activeSelf());
    if (engine::Object* message = NoRhymesText.get()) message->setActive(!any);
}

void RhymesDeleteList::onDeleteRhymesClick(engine::Object* row) {
    if (!InputController::canInput()) return;
    // The hold of 2 is meant to outlast the 0.4 wait below, so that a second click does not
    // replace selectChild before deleteChild reads it.
    InputController::Instance()->DisableInputForDelay(2);
    if (engine::Object* control = deleteControlOf(row))
        CommonAnimationController::Instance()->Object_Scale_Animation(control, 0);
    AudioManager::Instance()->PlayButtonClickSound();
    selectChild = row;
    invoke(kDeleteChild, 0.4);
}

void RhymesDeleteList::deleteChild() {
    engine::Object* popup = StackManager::Instance()->SpawnUIScreen(kConfirmation);
    if (popup)
        if (auto* confirm = popup->getComponent<DeleteRhymesDataPopup>())
            confirm->ObjToDelete = selectChild;
    // Cleared whether or not the popup opened, so no old row is kept for a later call.
    selectChild = engine::Ref<engine::Object>();
}

/*
 * Binds one button per photo-table category in awake, then in start shows those whose pictures are
 * downloaded. A tap passes the category on through the catalogue's SelectedCustomizeCategory,
 * which the sub-category panel reads when it wakes. Closing and the reset notice are delayed
 * calls, made by the names bound in awake.
 */
#include "parents/CustomizeCategory.h"

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "content/packs/PhotoAssetBundleManager.h"
#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/keyboard/TwoColumnGrid.h"
#include "parents/PanelSteps.h"
#include "parents/SelectCategoryForDownload.h"

using namespace downloadpopup;

namespace {

constexpr const char* kClose = "Close";
constexpr const char* kResetNotice = "ShowResetDownloadDataPopup";

}  // namespace

void CustomizeCategory::awake() {
    bindMethod(kClose, [] { backStep(true); });
    bindMethod(kResetNotice, [this] { ShowResetDownloadDataPopup(); });
    engine::Object* content = panelsteps::findNamed(object(), "Content");
    for (const auto& row : PhotoAssetBundleManager::makePhotoTable()) {
        engine::Object* button = content ? content->find("btn_" + row.CategoryName) : nullptr;
        // A category with no button in the layout is skipped, so lstCategoryButton can be shorter
        // than the photo table.
        if (!button) continue;
        lstCategoryButton.push_back({engine::Ref<engine::Object>(button), row.CategoryName});
        bindClick(button->getComponent<engine::Button>(), this,
                  [this, button] { OnSelectCategory(button); });
    }
    if (engine::Object* close = object()->find("Panel/Btn_Close"))
        bindClick(close->getComponent<engine::Button>(), this,
                  [this, close] { onCloseButtonPressed(close); });
}

void CustomizeCategory::onDestroy() {
    for (const auto& entry : lstCategoryButton)
        if (engine::Object* button = entry.button.get())
            unbindClick(button->getComponent<engine::Button>(), this);
    if (engine::Object* close = object()->find("Panel/Btn_Close"))
        unbindClick(close->getComponent<engine::Button>(), this);
}

void CustomizeCategory::start() {
    auto* prefs = engine().service<engine::Preferences>();
    // The value 1 asks for the notice and is replaced by 2 before it opens, so a later start finds
    // 2 and skips it. If the write fails, the notice still appears this time.
    if (prefs && prefs->getInt(SelectCategoryForDownload::kResetNoticeKey, 0) == 1) {
        if (!prefs->setInt(SelectCategoryForDownload::kResetNoticeKey, 2))
            engine::Log::error("CustomizeCategory: the reset notice was not recorded");
        // The gate closes for the same 0.5 s the notice waits, so a tap meanwhile does not open
        // the sub-category panel ahead of it.
        closeGate(kResetNoticeDelay);
        invoke(kResetNotice, kResetNoticeDelay);
    }
    // Buttons are matched to downloaded bundles by category name and are only switched on here;
    // the others keep the state the layout gave them.
    if (const PhotoAssetBundleManager* photos = PhotoAssetBundleManager::instance())
        for (const auto& row : photos->lstPhotoBundleDataDetails)
            if (row.isBundleDownloaded)
                for (const auto& entry : lstCategoryButton)
                    if (entry.CategoryName == row.CategoryName && entry.button.get())
                        entry.button.get()->setActive(true);
    // Navigation is built last because it collects the active entries of Content, which the loop
    // above has just changed.
    if (KeyboardNavigationController::isKeyBoardNavigation.get()) buildNavigation();
}

void CustomizeCategory::OnSelectCategory(engine::Object* button) {
    std::string chosen;
    for (const auto& entry : lstCategoryButton)
        if (entry.button.get() && button && entry.button.get()->name() == button->name())
            chosen = entry.CategoryName;
    // Must be set before the panel opens: Customize_SubCategory::awake takes its title and its
    // pictures from this value.
    ObjectsCategoriesManager::Instance()->SelectedCustomizeCategory = chosen;
    SpawnSubCategoryPopup();
}

void CustomizeCategory::SpawnSubCategoryPopup() {
    if (!gateOpen()) return;
    click();
    (void)panelsteps::open("Customize_SubCategory");
}

void CustomizeCategory::onCloseButtonPressed(engine::Object* button) {
    if (!gateOpen()) return;
    click();
    // With the gate closed, a second press during the 0.5 s delay returns early and does not queue
    // another close.
    closeGate();
    bounce(button);
    invoke(kClose, kCloseDelay);
}

void CustomizeCategory::ShowResetDownloadDataPopup() {
    (void)panelsteps::open("ResetDownloadDataPopup");
}

void CustomizeCategory::buildNavigation() {
    auto* navigation = object()->getComponent<ExplicitKeyboardNavigation>();
    engine::Object* content = panelsteps::findNamed(object(), "Content");
    engine::Object* close = object()->find("Panel/Btn_Close");
    if (!navigation || !content || !close) return;
    TwoColumnGrid grid;
    // The close button is both the leading control and the right-hand neighbour, as this panel has
    // no other control outside the grid.
    grid.leading = close->getComponent<engine::Button>();
    grid.right = grid.leading;
    grid.belowLast = nullptr;  // the last control moves down to itself
    grid.belowSecondToLast = nullptr;
    grid.scrollContent = content;
    if (!grid.apply(*navigation, TwoColumnGrid::activeEntriesOf(content)))
        engine::Log::info("CustomizeCategory: no category to reach by keyboard");
}

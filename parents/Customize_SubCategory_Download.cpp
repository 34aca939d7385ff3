/*
 * Builds the tabs and picture toggles of the category named by the catalogue's
 * SelectedCustomizeCategory when the popup wakes, then answers taps on them. CurrentOpenTab links
 * the handlers: the tab builder sets it, and a toggle's change is filed under Title and that tab.
 * Taps on Close and Download must pass the shared gate first. Close then queues a delayed back
 * step, while Download opens the next popup over this one.
 */
#include "parents/Customize_SubCategory_Download.h"

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "parents/PanelSteps.h"
#include "parents/SubCategoryTabs.h"
#include "shell/GameUIController.h"

using namespace downloadpopup;

namespace {

constexpr const char* kClose = "Close";
constexpr SubCategoryTabs::Layout kOneSubCategory{900, 380, 0, 40, 830, 360};

}  // namespace

void Customize_SubCategory_Download::awake() {
    // invoke finds this step by its name, so binding and call share kClose.
    bindMethod(kClose, [] { backStep(true); });
    ObjectsCategoriesManager* catalogue = ObjectsCategoriesManager::Instance();
    Title = catalogue->SelectedCustomizeCategory;
    if (engine::Object* title = object()->find("Panel/Title"))
        if (auto* text = title->getComponent<engine::Text>()) text->text = Title;
    // Stays null when no category carries the title. The loop does not stop at a match, so the
    // last of two equal names wins.
    const Categories* chosen = nullptr;
    for (const Categories& c : catalogue->ListOfCategories)
        if (c.Categoryname == Title) chosen = &c;
    CurrentOpenTab = SubCategoryTabs::build(
        engine(), object(), chosen, kOneSubCategory, this,
        [this](std::string tab) { onTabButtonClicked(tab); },
        [this](engine::Toggle* toggle) { OnSelectToggleItem(toggle); });
    if (engine::Object* download = object()->find("Panel/Btn_Download"))
        bindClick(download->getComponent<engine::Button>(), this, [this] { OnDownloadButton(); });
    if (engine::Object* close = object()->find("Panel/Btn_Close"))
        bindClick(close->getComponent<engine::Button>(), this,
                  [this, close] { onCloseButtonPressed(close); });
}

void Customize_SubCategory_Download::onDestroy() {
    // The tab and toggle handlers capture this, so they must not outlive the component.
    SubCategoryTabs::unbind(object(), this);
}

void Customize_SubCategory_Download::onTabButtonClicked(const std::string& tab) {
    (void)SubCategoryTabs::switchTab(object(), CurrentOpenTab, tab);
}

void Customize_SubCategory_Download::OnSelectToggleItem(engine::Toggle* toggleItem) {
    if (!toggleItem) return;
    // The toggle's object name is what the catalogue gets as the picture's name, so renaming a
    // toggle object breaks the link.
    ObjectsCategoriesManager::Instance()->EnableDisableitems(
        Title, CurrentOpenTab, toggleItem->objectName(), toggleItem->isOn());
}

void Customize_SubCategory_Download::onCloseButtonPressed(engine::Object* button) {
    if (!gateOpen()) return;
    click();
    bounce(button);
    invoke(kClose, kCloseDelay);
}

void Customize_SubCategory_Download::OnDownloadButton() {
    if (!gateOpen()) return;
    click();
    // Set before the popup opens, so the value is already in place when the popup's own code runs.
    GameUIController::Instance()->nextScreen_fromParentSection =
        GameUIController::NEXTSCREEN_FROMPARENTSECTION::Images;
    (void)panelsteps::open("DownloadFromSettingScreenPopup");
    closeGate();
}

/*
 * Shows the pictures of the category chosen in the catalogue, in tabs by sub-category, and lets a
 * parent switch them on or off singly or a tab at a time. The catalogue holds the state: each
 * change is written there with EnableDisableitems, and the select-all mark is worked out from it
 * again. Both ways of switching keep at least one picture of the category on. CanChnageToggleValue
 * is lowered while code sets toggles, so that their callbacks do not count as taps. Going back
 * hands the category to the catalogue for storing.
 */
#include "parents/Customize_SubCategory.h"

#include "content/catalogue/ObjectsCategoriesManager.h"
#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/KeyboardNavigationController.h"
#include "foundation/keyboard/TwoColumnGrid.h"
#include "foundation/screens/ScreenStackHooks.h"
#include "foundation/screens/StackManager.h"
#include "parents/PanelSteps.h"
#include "parents/SubCategoryTabs.h"

using namespace downloadpopup;

namespace {

constexpr const char* kClose = "Close";
constexpr const char* kSound = "EnableSoundforCategoryClick";
constexpr SubCategoryTabs::Layout kOneSubCategory{900, 450, 0, 20, 830, 440};

ObjectsCategoriesManager* catalogue() {
    return ObjectsCategoriesManager::Instance();
}

// The result points into the category's own list, so it holds only while that list is not changed
// in size; null when the category is null or has no such name.
const SubCategories* subNamed(const Categories* c, const std::string& name) {
    if (!c) return nullptr;
    for (const SubCategories& sub : c->ListOfSubCategories)
        if (sub.SubCategoryname == name) return &sub;
    return nullptr;
}

}  // namespace

// Searches afresh on each call, by the catalogue's current selection and not by Title; null when
// no category has that name.
Categories* Customize_SubCategory::category() const {
    for (Categories& c : catalogue()->ListOfCategories)
        if (c.Categoryname == catalogue()->SelectedCustomizeCategory) return &c;
    return nullptr;
}

void Customize_SubCategory::awake() {
    if (!Instance->get()) Instance = engine::Ref<Customize_SubCategory>(this);
    // The hook finds the popup through Instance and does not capture this, so it can outlive the
    // popup: with none open it just answers true.
    ScreenStackHooks::of(engine()).customizeSubCategoryOnBackButton = [] {
        Customize_SubCategory* popup = Instance->get();
        return popup ? popup->OnBackButton() : true;
    };
    bindMethod(kClose, [] { backStep(true); });
    bindMethod(kSound, [this] { PlaySoundForCategoryClick = true; });
    bindMethod("OnBackButtonPressed", [this] { OnBackButtonPressed(); });
    Title = catalogue()->SelectedCustomizeCategory;
    if (engine::Object* title = object()->find("Panel/Title"))
        if (auto* text = title->getComponent<engine::Text>()) text->text = Title;
    // The name of the open tab comes from build, and CheckForSelectAllToggle needs it, so this
    // order matters.
    CurrentOpenTab = SubCategoryTabs::build(
        engine(), object(), category(), kOneSubCategory, this,
        [this](std::string tab) { onTabButtonClicked(tab); },
        [this](engine::Toggle* toggle) { OnSelectToggleItem(toggle); });
    CheckForSelectAllToggle();
    // From here on toggle changes count as taps; while the flag is false OnSelectToggleItem
    // returns at once.
    CanChnageToggleValue = true;
    if (engine::Object* all = object()->find("Panel/btnSelectAll"))
        bindClick(all->getComponent<engine::Button>(), this, [this] { OnSelectAllCategory(); });
    if (engine::Object* close = object()->find("Panel/Btn_Close"))
        bindClick(close->getComponent<engine::Button>(), this,
                  [this, close] { onCloseButtonPressed(close); });
    if (KeyboardNavigationController::isKeyBoardNavigation.get()) buildNavigation();
}

void Customize_SubCategory::onDestroy() {
    SubCategoryTabs::unbind(object(), this);
    // Cleared only by the popup that owns it, so destroying a second one leaves the first
    // registered.
    if (Instance->get() == this) Instance = engine::Ref<Customize_SubCategory>();
}

void Customize_SubCategory::onTabButtonClicked(const std::string& tab) {
    if (SubCategoryTabs::switchTab(object(), CurrentOpenTab, tab)) CheckForSelectAllToggle();
}

void Customize_SubCategory::OnSelectToggleItem(engine::Toggle* toggleItem) {
    if (!CanChnageToggleValue || !toggleItem) return;
    // Counts the pictures on in the whole category, not just the open tab. The catalogue has not
    // yet been told of this tap, so a picture being switched off is still counted.
    int on = 0;
    if (const Categories* c = category())
        for (const SubCategories& sub : c->ListOfSubCategories)
            for (const Items& item : sub.ListOfItemList) on += item.IsObjectEnable ? 1 : 0;
    const std::string& item = toggleItem->objectName();
    // With two on, one may go off and one stays. With one on, switching it off would leave none,
    // so the code below turns it back on.
    if (on >= 2) {
        if (PlaySoundForCategoryClick) click();
        catalogue()->EnableDisableitems(Title, CurrentOpenTab, item, toggleItem->isOn());
        CheckForSelectAllToggle();
        return;
    }
    // The category keeps one picture: the last one on cannot be switched off.
    CanChnageToggleValue = false;
    // The toggle already shows the tapped state and has to be set back by code; with the flag
    // down, a callback from setIsOn ends at the first check.
    toggleItem->setIsOn(true);
    catalogue()->EnableDisableitems(Title, CurrentOpenTab, item, true);
    CanChnageToggleValue = true;
}

bool Customize_SubCategory::anyOnInOtherSubCategory() const {
    if (const Categories* c = category())
        for (const SubCategories& sub : c->ListOfSubCategories)
            if (sub.SubCategoryname != CurrentOpenTab)
                for (const Items& item : sub.ListOfItemList)
                    if (item.IsObjectEnable) return true;
    return false;
}

void Customize_SubCategory::OnSelectAllCategory() {
    click();
    // Single toggles stay silent until the delayed kSound call raises this flag again after
    // kSoundPause.
    PlaySoundForCategoryClick = false;
    invoke(kSound, kSoundPause);
    const SubCategories* sub = subNamed(category(), CurrentOpenTab);
    // No open tab or no pictures in it: there is nothing to switch.
    if (!sub || sub->ListOfItemList.empty()) return;
    engine::Object* allOn = object()->find("Panel/btnSelectAll/On");
    // The visible On mark decides the direction: if it is showing, the press switches the tab off;
    // if it is hidden or missing, the press switches everything on.
    const bool switchOff = allOn && allOn->activeSelf();
    // Emptying this tab could leave the category with nothing on. With three pictures on here and
    // none in other tabs, the first stays on and the other two go off; with one on elsewhere, all
    // three go off.
    const bool keepFirst = switchOff && !anyOnInOtherSubCategory();
    // The loop walks a copy, because EnableDisableitems works on the catalogue that sub points
    // into.
    const std::vector<Items> items = sub->ListOfItemList;
    CanChnageToggleValue = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool value = !switchOff || (keepFirst && i == 0);
        catalogue()->EnableDisableitems(Title, CurrentOpenTab, items[i].ObjectName, value);
        // The catalogue is updated even for a picture that has no toggle in the tab.
        if (engine::Toggle* t =
                SubCategoryTabs::toggleOf(object(), CurrentOpenTab, items[i].ObjectName))
            t->setIsOn(value);
    }
    CanChnageToggleValue = true;
    if (allOn) allOn->setActive(!switchOff);
    if (engine::Object* off = object()->find("Panel/btnSelectAll/Off")) off->setActive(switchOff);
}

bool Customize_SubCategory::allOnInOpenTab() const {
    const SubCategories* sub = subNamed(category(), CurrentOpenTab);
    // A missing tab counts as all on, and so does one without pictures, since the loop finds
    // nothing off.
    if (!sub) return true;
    for (const Items& item : sub->ListOfItemList)
        if (!item.IsObjectEnable) return false;
    return true;
}

void Customize_SubCategory::CheckForSelectAllToggle() {
    const bool all = allOnInOpenTab();
    if (engine::Object* on = object()->find("Panel/btnSelectAll/On")) on->setActive(all);
    if (engine::Object* off = object()->find("Panel/btnSelectAll/Off")) off->setActive(!all);
}

void Customize_SubCategory::onCloseButtonPressed(engine::Object* button) {
    if (!gateOpen()) return;
    click();
    bounce(button);
    invoke(kClose, kCloseDelay);
}

void Customize_SubCategory::OnBackButtonPressed() {
    if (!gateOpen()) return;
    click();
    backStep(false);
    closeGate();
}

// Reached through the hook set in awake. Taps have already changed the catalogue's items, so the
// title is enough to say which category to store.
bool Customize_SubCategory::OnBackButton() {
    catalogue()->storeCategoryForSaveUpdatedItem(Title);
    return true;
}

void Customize_SubCategory::buildNavigation() {
    auto* navigation = object()->getComponent<ExplicitKeyboardNavigation>();
    engine::Object* details = panelsteps::findNamed(object(), "SelectionDetailsPanel");
    engine::Object* close = object()->find("Panel/Btn_Close");
    engine::Object* all = object()->find("Panel/btnSelectAll");
    if (!navigation || !details || !close || !all) return;
    // "Common" when the category has it, else its only panel: every category is reachable.
    engine::Object* panel = details->find("Common");
    if (!panel && details->childCount() == 1) panel = details->children().front();
    engine::Object* content = panelsteps::findNamed(panel, "Container");
    if (!content) return;
    auto* closeButton = close->getComponent<engine::Button>();
    auto* allButton = all->getComponent<engine::Button>();
    const std::vector<engine::Selectable*> entries = TwoColumnGrid::activeEntriesOf(content);
    TwoColumnGrid grid;
    grid.leading = closeButton;
    grid.right = allButton;
    grid.belowSecondToLast = allButton;
    grid.belowLast = allButton;
    grid.leadingNeighbours.up = closeButton;
    grid.leadingNeighbours.left = allButton;
    grid.scrollContent = content;
    // The lines below call entries.back(), which is undefined on an empty vector, so they must
    // stay behind this check.
    if (!grid.apply(*navigation, entries)) return;
    // The select-all button lies outside the grid's entries, so its links are set by hand: up and
    // left lead to the last picture, down and right to the close button, which closes the loop.
    allButton->navigation.mode = engine::Navigation::Mode::Explicit;
    allButton->navigation.selectOnUp = engine::Ref<engine::Selectable>(entries.back());
    allButton->navigation.selectOnLeft = engine::Ref<engine::Selectable>(entries.back());
    allButton->navigation.selectOnDown = engine::Ref<engine::Selectable>(closeButton);
    allButton->navigation.selectOnRight = engine::Ref<engine::Selectable>(closeButton);
    ExplicitKeyboardNavigation::Explicit_Selectable entry;
    entry.selectableObject = engine::Ref<engine::Selectable>(allButton);
    entry.HighLightParent = engine::Ref<engine::Object>(all);
    navigation->lstOfExplicitSelectables.push_back(entry);
}

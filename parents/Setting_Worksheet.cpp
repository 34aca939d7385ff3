/*
 * Keeps two sub-pages and their two tab buttons in step, so that the page named by currentActive
 * is the one shown. The strings "WorkSheet" and "ColoringPage" are at once the tab objects' names,
 * the values of currentActive and the keys of pageOf and buttonOf. awake finds the objects and
 * binds the buttons; a tap passes the shared gate, closes the old pair and opens the new one with
 * its entrance. Hiding the component closes both pairs but leaves currentActive alone, which is
 * how onEnable knows what to reopen.
 */
#include "parents/Setting_Worksheet.h"

#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "parents/SettingCanvasAnimation.h"

using namespace downloadpopup;

void Setting_Worksheet::awake() {
    engine::Object* root = object();
    tran_WorkSheet = engine::Ref<engine::Object>(root->find("Pages/WorkSheetPage"));
    tran_ColoringPage = engine::Ref<engine::Object>(root->find("Pages/ColoringPagePage"));
    tran_TopWorkSheet = engine::Ref<engine::Object>(root->find("SubTabs/WorkSheet"));
    tran_TopColoringPage = engine::Ref<engine::Object>(root->find("SubTabs/ColoringPage"));
    // Each handler captures its own tab pointer by value, and the binding is made under this
    // component, so onDestroy can take it off again.
    for (engine::Object* tab : {tran_TopWorkSheet.get(), tran_TopColoringPage.get()})
        if (tab)
            bindClick(tab->getComponent<engine::Button>(), this,
                      [this, tab] { onTopPanelButtonClick(tab); });
    for (engine::Object* page : {tran_WorkSheet.get(), tran_ColoringPage.get()})
        if (page)
            for (auto* button : page->getComponentsInChildren<engine::Button>(true)) {
                engine::Object* o = button->object();
                bindClick(button, this, [this, o] { onWorkSheetButtonClick(o); });
            }
}

void Setting_Worksheet::onDestroy() {
    for (auto* button : object()->getComponentsInChildren<engine::Button>(true))
        unbindClick(button, this);
}

// Any name but "ColoringPage" gives the worksheet page. The result is null when awake did not find
// the object, so callers check it.
engine::Object* Setting_Worksheet::pageOf(const std::string& name) const {
    return name == "ColoringPage" ? tran_ColoringPage.get() : tran_WorkSheet.get();
}

engine::Object* Setting_Worksheet::buttonOf(const std::string& name) const {
    return name == "ColoringPage" ? tran_TopColoringPage.get() : tran_TopWorkSheet.get();
}

void Setting_Worksheet::openSubTab(const std::string& name, bool withEntrance) {
    engine::Object* page = pageOf(name);
    if (page) {
        // The entrance is switched on or off before the page is activated, so the page comes up
        // with that choice already made.
        if (auto* entrance = page->getComponent<SettingCanvasAnimation>()) {
            if (withEntrance) {
                entrance->setEnabled(true);
            } else {
                // Shown again without its entrance, the page's content is fully visible.
                entrance->setEnabled(false);
                entrance->SetAlphaUp();
            }
        }
        page->setActive(true);
    }
    if (engine::Object* button = buttonOf(name)) {
        if (engine::Object* on = button->find("Enable")) on->setActive(true);
        if (engine::Object* off = button->find("Disable")) off->setActive(false);
    }
}

void Setting_Worksheet::closeSubTab(const std::string& name) {
    if (engine::Object* page = pageOf(name)) page->setActive(false);
    if (engine::Object* button = buttonOf(name)) {
        if (engine::Object* on = button->find("Enable")) on->setActive(false);
        if (engine::Object* off = button->find("Disable")) off->setActive(true);
    }
}

void Setting_Worksheet::onEnable() {
    openSubTab(currentActive, false);
}

// Both pairs are closed whatever currentActive says, and both entrances are off before the next
// showing.
void Setting_Worksheet::onDisable() {
    for (engine::Object* page : {tran_WorkSheet.get(), tran_ColoringPage.get()})
        if (page)
            if (auto* entrance = page->getComponent<SettingCanvasAnimation>())
                entrance->setEnabled(false);
    closeSubTab("WorkSheet");
    closeSubTab("ColoringPage");
}

void Setting_Worksheet::onTopPanelButtonClick(engine::Object* button) {
    if (!gateOpen() || !button) return;
    closeGate();
    click();
    // A tap on the open tab still clicks and closes the gate, but changes no page.
    if (button->name() == currentActive) return;
    // Closing comes before the assignment because it needs the old name: from "WorkSheet", a tap
    // on "ColoringPage" hides the first page, then stores and opens the second.
    closeSubTab(currentActive);
    currentActive = button->name();
    openSubTab(currentActive, true);
}

void Setting_Worksheet::onWorkSheetButtonClick(engine::Object* button) {
    if (!gateOpen()) return;
    closeGate();
    click();
    bounce(button);
}

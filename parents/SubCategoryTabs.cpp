/*
 * Builds a tabbed page of toggles from a category: one tab and one panel for each subcategory, and
 * one toggle for each item. The created objects are named after the data, and openClose, switchTab
 * and toggleOf later find them by those names alone. No state is kept here: build returns the name
 * of the open tab, and the caller holds it and passes it to switchTab as current. Handlers are
 * joined under the caller's owner pointer, and unbind must be given the same pointer to remove
 * them.
 */
#include "parents/SubCategoryTabs.h"

#include "content/catalogue/Categories.h"
#include "content/popups/DownloadPopupSteps.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/localization/LocaleManager.h"
#include "parents/PanelSteps.h"

namespace {

// Creates one object from a template and gives it the name that later lookups rely on. A failed
// template is logged and gives null, so callers skip that piece and go on with the rest.
engine::Object* made(engine::Engine& engine, const char* path, engine::Object* parent,
                     const std::string& name) {
    auto copy = engine.templates().instantiate(path, parent);
    if (!copy) {
        engine::Log::error("SubCategoryTabs: " + copy.error().message);
        return nullptr;
    }
    engine::Object* o = *copy;
    o->setName(name);
    o->transform().localScale = {1, 1, 1};
    o->setActive(true);
    return o;
}

void setText(engine::Object* o, const std::string& text) {
    if (auto* t = o ? o->getComponent<engine::Text>() : nullptr) t->text = text;
}

}  // namespace

// Returns an empty string when the category or either panel is missing, or when no tab was made;
// otherwise the first tab is open on return.
std::string SubCategoryTabs::build(engine::Engine& engine, engine::Object* root,
                                   const Categories* category, const Layout& one, const void* owner,
                                   const std::function<void(std::string)>& onTab,
                                   const std::function<void(engine::Toggle*)>& onToggle) {
    engine::Object* tabs = panelsteps::findNamed(root, "TabSelectionPanel");
    engine::Object* details = panelsteps::findNamed(root, "SelectionDetailsPanel");
    if (!category || !tabs || !details) return {};
    const LocaleManager* locale = LocaleManager::Instance();
    for (const SubCategories& sub : category->ListOfSubCategories) {
        if (engine::Object* tab = made(engine, kTabTemplate, tabs, sub.SubCategoryname)) {
            setText(tab->find("Txt-Deselect"), sub.SubCategoryname);
            setText(tab->find("Selectbtn/Txt-Select"), sub.SubCategoryname);
            // The handler runs long after this loop, so it holds its own copy of the name instead
            // of a reference into the category.
            const std::string name = sub.SubCategoryname;
            if (auto* button = tab->getComponent<engine::Button>())
                button->onClick.join([onTab, name] { onTab(name); }, owner);
        }
        engine::Object* panel = made(engine, kPanelTemplate, details, sub.SubCategoryname);
        if (!panel) continue;
        panel->transform().localPosition = {0, 0, 0};
        panel->setActive(false);  // shown when its tab opens
        engine::Object* container = panelsteps::findNamed(panel, "Container");
        if (!container) continue;
        for (const Items& item : sub.ListOfItemList) {
            engine::Object* o = made(engine, kItemTemplate, container, item.ObjectName);
            if (!o) continue;
            o->transform().localPosition = {0, 0, 0};
            // Only the label is translated. The object keeps ObjectName as its name, so toggleOf
            // works in any language; without a LocaleManager the label shows that name too.
            setText(o->find("Label"),
                    locale ? locale->GetTextFromID(item.ObjectName) : item.ObjectName);
            if (auto* toggle = o->getComponent<engine::Toggle>()) {
                // The stored state is set silently, so building the page does not report a change
                // to onToggle.
                toggle->setIsOnWithoutNotify(item.IsObjectEnable);
                // The handler drops the new value and passes the toggle itself, so one callback
                // can tell which item changed and read its state.
                toggle->onValueChanged.join([onToggle, toggle](bool) { onToggle(toggle); }, owner);
            }
        }
    }
    // A single subcategory leaves nothing to choose, so the tab row is hidden and the details
    // panel and its first child take the sizes given in the layout.
    if (category->ListOfSubCategories.size() == 1) {
        tabs->setActive(false);
        details->transform().sizeDelta = {one.width, one.height};
        details->transform().anchoredPosition = {one.x, one.y};
        if (!details->children().empty())
            details->children().front()->transform().sizeDelta = {one.innerWidth, one.innerHeight};
    }
    if (tabs->children().empty()) return {};
    const std::string first = tabs->children().front()->name();
    openClose(root, first, true);
    return first;
}

void SubCategoryTabs::unbind(engine::Object* root, const void* owner) {
    if (!root) return;
    for (auto* button : root->getComponentsInChildren<engine::Button>(true))
        button->onClick.leaveAll(owner);
    for (auto* toggle : root->getComponentsInChildren<engine::Toggle>(true))
        toggle->onValueChanged.leaveAll(owner);
}

// Sets both looks of the tab button and the visibility of the panel with the same name; a part
// that is not found is skipped.
void SubCategoryTabs::openClose(engine::Object* root, const std::string& tab, bool open) {
    if (engine::Object* tabs = panelsteps::findNamed(root, "TabSelectionPanel"))
        if (engine::Object* button = tabs->find(tab)) {
            if (engine::Object* on = button->find("Selectbtn")) on->setActive(open);
            if (engine::Object* off = button->find("Txt-Deselect")) off->setActive(!open);
        }
    if (engine::Object* details = panelsteps::findNamed(root, "SelectionDetailsPanel"))
        if (engine::Object* panel = details->find(tab)) panel->setActive(open);
}

bool SubCategoryTabs::switchTab(engine::Object* root, std::string& current,
                                const std::string& tab) {
    // The check for the same tab is needed for more than speed: the new tab is opened before the
    // old one is closed, so with equal names the page would end up hidden.
    if (!downloadpopup::gateOpen() || tab == current) return false;
    downloadpopup::click();
    downloadpopup::closeGate();
    openClose(root, tab, true);
    openClose(root, current, false);
    // current is the caller's own variable and changes last, since closing needs the old name.
    // Going from "A" to "B" opens "B", closes "A", then stores "B".
    current = tab;
    return true;
}

// Follows the names given by build, from tab to panel to container to item. The result is null
// when the item or its toggle is not found, so callers must check it.
engine::Toggle* SubCategoryTabs::toggleOf(engine::Object* root, const std::string& tab,
                                          const std::string& item) {
    engine::Object* details = panelsteps::findNamed(root, "SelectionDetailsPanel");
    engine::Object* panel = details ? details->find(tab) : nullptr;
    engine::Object* container = panelsteps::findNamed(panel, "Container");
    engine::Object* o = container ? container->find(item) : nullptr;
    return o ? o->getComponent<engine::Toggle>() : nullptr;
}

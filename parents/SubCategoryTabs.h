#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Object;
class Toggle;
}  // namespace engine

struct Categories;

// The tabs, panels and picture toggles both sub-category popups build for one category: a tab
// per sub-category under "TabSelectionPanel" (named after it, "Txt-Deselect" and
// "Selectbtn/Txt-Select" showing its name), a panel of the same name under
// "SelectionDetailsPanel" with one toggle per item in its "Container" (named after the item,
// its "Label" the item's text in the current language).
class SubCategoryTabs {
  public:
    struct Layout {
        float width, height, x, y;      // SelectionDetailsPanel with one sub-category
        float innerWidth, innerHeight;  // its panel
    };
    static constexpr const char* kTabTemplate = "Prefabs/Parents/SubCategoryTab";
    static constexpr const char* kPanelTemplate = "Prefabs/Parents/SubCategoryPanel";
    static constexpr const char* kItemTemplate = "Prefabs/Parents/SubCategoryItem";

    // Builds under `root` for `category` (none: nothing is built) and opens the first tab; the
    // name of the open tab, empty when there is none. Tabs call `onTab` with their name, toggles
    // `onToggle` with themselves; `owner` keys both.
    static std::string build(engine::Engine& engine, engine::Object* root,
                             const Categories* category, const Layout& oneSubCategory,
                             const void* owner, const std::function<void(std::string)>& onTab,
                             const std::function<void(engine::Toggle*)>& onToggle);
    static void unbind(engine::Object* root, const void* owner);
    static void openClose(engine::Object* root, const std::string& tab, bool open);
    // A tap on a tab while the gate is open: click, the gate closed 0.5 s, `tab` opened in
    // place of `current`, which becomes it. False (nothing done) for the open tab.
    static bool switchTab(engine::Object* root, std::string& current, const std::string& tab);
    // The toggle of `item` in the panel `tab`; none when absent.
    static engine::Toggle* toggleOf(engine::Object* root, const std::string& tab,
                                    const std::string& item);
};

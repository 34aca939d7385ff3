/*
 * Builds and fills rhyme rows, links controls for the keyboard and writes preferences for the
 * rhyme screens. The functions are static and share no state; a row is made first and its parts
 * are then found by path. The path lookups accept a missing root or child and then do nothing or
 * return null, so a template may lack a part.
 */
#include "music/rhymes/RhymeRows.h"

#include "content/packs/DownloadedIdList.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/keyboard/ExplicitKeyboardNavigation.h"
#include "foundation/keyboard/SelectScrollObject.h"

int RhymeRows::idOf(std::string_view rowName) {
    const std::size_t underscore = rowName.find('_');
    if (underscore == std::string_view::npos) return 0;
    // The id is everything behind the underscore: "obj_7" gives 7. Text that parseId refuses gives
    // 0, the same as a name with no underscore.
    std::optional<int> id = DownloadedIdList::parseId(rowName.substr(underscore + 1));
    return id.value_or(0);
}

int RhymeRows::idOf(const engine::Object* row) {
    return row ? idOf(row->name()) : 0;
}

engine::Object* RhymeRows::make(engine::Component& owner, const std::string& rowTemplate,
                                engine::Object* parent, const std::string& name) {
    engine::Result<engine::Object*> made =
        owner.engine().templates().instantiate(rowTemplate, parent);
    if (!made) return nullptr;
    engine::Object* row = *made;
    row->setName(name);
    row->transform().localScale = {1, 1, 1};
    row->transform().anchoredPosition = {0, 0};
    row->setActive(true);
    return row;
}

engine::Button* RhymeRows::button(engine::Object* root, std::string_view path) {
    if (!root) return nullptr;
    engine::Object* o = path.empty() ? root : root->find(path);
    return o ? o->getComponent<engine::Button>() : nullptr;
}

void RhymeRows::show(engine::Object* root, std::string_view path, bool shown) {
    if (!root) return;
    if (engine::Object* o = root->find(path)) o->setActive(shown);
}

void RhymeRows::setText(engine::Object* root, std::string_view path, const std::string& text) {
    if (!root) return;
    if (engine::Object* o = root->find(path))
        if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

void RhymeRows::wire(engine::Selectable* s, engine::Selectable* up, engine::Selectable* down,
                     engine::Selectable* left, engine::Selectable* right) {
    if (!s) return;
    s->navigation.mode = engine::Navigation::Mode::Explicit;
    // A missing neighbour points back to s, so that key press keeps the focus where it is.
    s->navigation.selectOnUp = up ? up : s;
    s->navigation.selectOnDown = down ? down : s;
    s->navigation.selectOnLeft = left ? left : s;
    s->navigation.selectOnRight = right ? right : s;
}

void RhymeRows::oneColumn(ExplicitKeyboardNavigation& nav,
                          const std::vector<engine::Selectable*>& entries,
                          engine::Selectable* before, engine::Selectable* after,
                          engine::ScrollRect* scrollView, engine::Object* content) {
    // Old entries go first, so the function can be called again after the rows change. The
    // controls before and after are not wired here; their links back into the list are left to the
    // caller.
    nav.lstOfExplicitSelectables.clear();
    nav.lstOfDefaultSelectables.clear();
    const int n = static_cast<int>(entries.size());
    for (int i = 0; i < n; ++i) {
        engine::Selectable* s = entries[i];
        // With three entries, entry 0 goes back to before and on to entry 1, and entry 2 goes on
        // to after. A single entry gets both outer neighbours.
        engine::Selectable* back = i == 0 ? before : entries[i - 1];
        engine::Selectable* on = i == n - 1 ? after : entries[i + 1];
        wire(s, back, on, back, on);
        // Entries must not be null: wire would skip one, but this line uses it directly. A scroll
        // helper already on the control is reused, so repeated calls do not stack them.
        auto* scroll = s->object()->getComponent<SelectScrollObject>();
        if (!scroll) scroll = s->object()->addComponent<SelectScrollObject>();
        scroll->itemScrollbar = scrollView;
        scroll->ScrollContent = content;
        scroll->Row_ID = static_cast<float>(i + 1);
        scroll->TotalNoOFRow = static_cast<float>(n);
        engine::Object* frame = s->object()->parent();
        nav.lstOfExplicitSelectables.push_back({s, frame, false});
        if (i == 0) nav.lstOfDefaultSelectables.push_back({s, frame, false});
    }
}

void RhymeRows::store(engine::Engine& engine, const char* key, const std::string& text) {
    auto* prefs = engine.service<engine::Preferences>();
    // Without a preferences service the value is dropped and no line is logged.
    if (!prefs) return;
    if (!prefs->setString(key, text).ok())
        engine::Log::error(std::string("the preference ") + key + " was not saved");
}

void RhymeRows::store(engine::Engine& engine, const char* key, int value) {
    auto* prefs = engine.service<engine::Preferences>();
    if (!prefs) return;
    if (!prefs->setInt(key, value).ok())
        engine::Log::error(std::string("the preference ") + key + " was not saved");
}

#include "music/rhymes/RhymeRows.h"

#include "content/packs/DownloadedIdList.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

int RhymeRows::idOf(std::string_view rowName) {
    const std::size_t underscore = rowName.find('_');
    if (underscore == std::string_view::npos) return 0;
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

/*
 * Reads the app table from an XML resource and picks rows out of it by group. load keeps the
 * file's row order and returns an error instead of a partial list when a step fails; a table
 * without rows is a valid empty list. group returns copies of the matching rows.
 */
#include "parents/MakerApps.h"

#include <pugixml.hpp>

#include "engine/io/Resources.h"
#include "engine/services/AppConfig.h"

engine::Result<std::vector<MakerApps::App>> MakerApps::load(engine::Resources& resources,
                                                            const engine::AppConfig* config) {
    auto text = resources.text(kPath);
    if (!text) return text.error();
    pugi::xml_document doc;
    if (!doc.load_buffer((*text)->data(), (*text)->size()))
        return engine::Error{"MakerApps: not XML"};
    pugi::xml_node root = doc.child("MakerApps");
    if (!root) return engine::Error{"MakerApps: no MakerApps element"};
    std::vector<App> apps;
    for (pugi::xml_node row : root.children("App")) {
        App app{row.attribute("Key").as_string(), row.attribute("Name").as_string(),
                row.attribute("Group").as_string(), row.attribute("PackageId").as_string()};
        // A named setting beats the row's own PackageId, but only when a config is given; without
        // one the PackageId attribute stands.
        if (const char* setting = row.attribute("PackageIdSetting").as_string(); *setting && config)
            app.packageId = config->get(setting);
        // pugixml gives an empty string for a missing attribute, so this catches a missing Key as
        // well as an empty one. One such row fails the whole table.
        if (app.key.empty()) return engine::Error{"MakerApps: a row without a key"};
        apps.push_back(std::move(app));
    }
    return apps;
}

std::vector<MakerApps::App> MakerApps::group(const std::vector<App>& apps,
                                             const std::string& name) {
    std::vector<App> out;
    for (const App& app : apps)
        if (app.group == name) out.push_back(app);
    return out;
}

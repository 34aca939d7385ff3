/*
 * Loads the animal list in two stages: `load` fetches the text from the running engine's
 * resources, and `parse` turns it into a checked asset. The outcome is the whole list or an error,
 * since the first bad element ends the parse. The asset is shared as const, so its records stay
 * put for as long as a holder keeps it.
 */
#include "modes/phone/PhoneModeImageScriptable.h"

#include <pugixml.hpp>
#include <set>

#include "engine/core/ClassWide.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/Xml.h"

namespace {
// The view points into the caller's string. "a/Disabled/Cow" gives "Cow", a path without a slash
// gives itself, and "a/" gives an empty view.
std::string_view lastPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
}  // namespace

engine::Result<std::shared_ptr<const PhoneModeImageScriptable>> PhoneModeImageScriptable::load(
    const std::string& path) {
    // The current engine is asked for only once it is known to exist; no engine and no resource
    // service then end in the same error.
    auto* resources =
        engine::hasCurrentEngine() ? engine::currentEngine().service<engine::Resources>() : nullptr;
    if (!resources) {
        engine::Log::error("PhoneModeImageScriptable: no resources to load " + path + " from");
        return engine::Error{"no resources for " + path};
    }
    auto text = resources->text(path);  // a missing file is logged by the resources
    if (!text) return text.error();
    // The extension is added only to name the source in error messages; the resource path itself
    // goes without it.
    return parse(**text, path + ".xml");
}

engine::Result<std::shared_ptr<const PhoneModeImageScriptable>> PhoneModeImageScriptable::parse(
    std::string_view text, std::string_view source) {
    auto doc = engine::parseXml(text, source);  // logs its own failure
    if (!doc) return doc.error();
    pugi::xml_node root = (*doc)->document_element();
    if (std::string_view(root.name()) != "PhoneModeImageScriptable")
        return engine::xmlError(text, source, root.offset_debug(),
                                "the root is not PhoneModeImageScriptable");
    auto asset = std::make_shared<PhoneModeImageScriptable>();
    std::set<std::string, std::less<>> names;
    for (pugi::xml_node e : root.children()) {
        // Nodes that are not elements are skipped rather than refused.
        if (e.type() != pugi::node_element) continue;
        auto bad = [&](const std::string& what) {
            return engine::xmlError(text, source, e.offset_debug(), what);
        };
        if (std::string_view(e.name()) != "List_AnimalDetail")
            return bad(std::string("unknown element ") + e.name());
        // pugixml reads a missing attribute as an empty string, so a missing name is caught by the
        // empty check and a missing picture by the comparison with the name, which is not empty by
        // then.
        List_AnimalDetail d{e.attribute("AnimalName").value(),
                            e.attribute("enable_AnimalImage").value(),
                            e.attribute("disable_AnimalImage").value()};
        if (d.AnimalName.empty()) return bad("an animal without AnimalName");
        if (!names.insert(d.AnimalName).second) return bad("the animal " + d.AnimalName + " twice");
        // The keys tell their animal by the name of the picture they show.
        for (const std::string* picture : {&d.enable_AnimalImage, &d.disable_AnimalImage})
            if (lastPart(*picture) != d.AnimalName)
                return bad("the picture '" + *picture + "' is not named " + d.AnimalName);
        asset->lstAnimalData.push_back(std::move(d));
    }
    return std::shared_ptr<const PhoneModeImageScriptable>(std::move(asset));
}

// The pointer leads into the asset's own vector, so the caller must keep the asset alive while
// using it.
const List_AnimalDetail* PhoneModeImageScriptable::find(std::string_view animalName) const {
    for (const auto& d : lstAnimalData)
        if (d.AnimalName == animalName) return &d;
    return nullptr;
}

/*
 * Reads and edits the roster as a pugixml document in memory; saving it, or undoing a change that
 * could not be saved, is left to the caller. Lookup, rename and removal share one exact,
 * case-sensitive search in document order. Names are not checked here, so callers must refuse bad
 * or duplicate ones first.
 */
#include "foundation/profiles/ChildRoster.h"

namespace {

pugi::xml_node firstNamed(const pugi::xml_document& roster, std::string_view name) {
    for (pugi::xml_node entry : roster.document_element().children(ChildRoster::kEntryElement)) {
        if (name == entry.attribute("Name").value()) return entry;
    }
    // A null node, which tests false; a document without a root also ends here, since its child
    // range is empty.
    return {};
}

void setAttribute(pugi::xml_node node, const char* attribute, std::string_view value) {
    pugi::xml_attribute a = node.attribute(attribute);
    if (!a) a = node.append_attribute(attribute);
    // pugixml reads up to a NUL, which a string_view need not have, hence the copy.
    a.set_value(std::string(value).c_str());
}

}  // namespace

std::string ChildRoster::active(const pugi::xml_document& roster) {
    for (pugi::xml_node entry : roster.document_element().children(kEntryElement)) {
        if (std::string_view(entry.attribute("IsActive").value()) == "true")
            return entry.attribute("Name").value();
    }
    return {};
}

std::vector<std::string> ChildRoster::names(const pugi::xml_document& roster) {
    std::vector<std::string> out;
    for (pugi::xml_node entry : roster.document_element().children(kEntryElement)) {
        // An entry without the attribute gives an empty string, and duplicates stay.
        out.emplace_back(entry.attribute("Name").value());
    }
    return out;
}

bool ChildRoster::contains(const pugi::xml_document& roster, std::string_view name) {
    return static_cast<bool>(firstNamed(roster, name));
}

void ChildRoster::append(pugi::xml_document& roster, std::string_view name, bool isActive) {
    pugi::xml_node entry = roster.document_element().append_child(kEntryElement);
    setAttribute(entry, "Name", name);
    setAttribute(entry, "IsActive", isActive ? "true" : "false");
}

bool ChildRoster::rename(pugi::xml_document& roster, std::string_view oldName,
                         std::string_view newName) {
    pugi::xml_node entry = firstNamed(roster, oldName);
    if (!entry) return false;
    // Edited in place, so the child keeps its position and its IsActive mark.
    setAttribute(entry, "Name", newName);
    return true;
}

bool ChildRoster::remove(pugi::xml_document& roster, std::string_view name) {
    pugi::xml_node entry = firstNamed(roster, name);
    return entry && roster.document_element().remove_child(entry);
}

void ChildRoster::setActive(pugi::xml_document& roster, std::string_view current) {
    for (pugi::xml_node entry : roster.document_element().children(kEntryElement)) {
        // A name no entry has leaves every entry "false", and active() then returns an empty
        // string.
        setAttribute(entry, "IsActive",
                     current == entry.attribute("Name").value() ? "true" : "false");
    }
}

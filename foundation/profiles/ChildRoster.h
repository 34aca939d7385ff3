#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

// The roster document "UserData.xml": one element "StudentName" per child directly under the
// root, with the attribute "Name" (the name as entered) and "IsActive" ("true" for the current
// child), in the order the children were added.
class ChildRoster {
  public:
    static constexpr const char* kEntryElement = "StudentName";

    static std::vector<std::string> names(const pugi::xml_document& roster);
    // The first entry marked "IsActive" "true"; empty when none is.
    static std::string active(const pugi::xml_document& roster);
    // Whether a child has exactly this name.
    static bool contains(const pugi::xml_document& roster, std::string_view name);
    static void append(pugi::xml_document& roster, std::string_view name, bool isActive);
    // Renames the first entry of `oldName`; false when there is none.
    static bool rename(pugi::xml_document& roster, std::string_view oldName,
                       std::string_view newName);
    // Removes the first entry of `name`; false when there is none.
    static bool remove(pugi::xml_document& roster, std::string_view name);
    // "true" on the entries named `current`, "false" on every other.
    static void setActive(pugi::xml_document& roster, std::string_view current);
};

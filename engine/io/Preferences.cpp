/*
 * Keeps typed values in a map that is filled once from an XML file at construction and written
 * back whole after a change. Loading accepts the file, takes its absence as a normal start, or
 * gives up on it; two flags then tell whether defaults are in use and whether writing is allowed.
 * The typed setters meet in one private method that skips unchanged values, and reads touch only
 * the map.
 */
#include "engine/io/Preferences.h"

#include <charconv>
#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/LogSafe.h"
#include "engine/io/Xml.h"

namespace engine {

// Stored format:
//   <prefs>
//     <int key="launches" value="3" />
//     <float key="volume" value="0.5" />
//     <string key="language" value="EN" />
//   </prefs>
// Values live in attributes: there every character, spaces and line ends included, is written
// escaped and reads back the same, where element text would lose blank values and "\r".

namespace {

// Accepts the text only when the number uses all of it: "12" gives 12, while "12px" stops at the
// "p" and gives nothing. Empty text, a leading space or plus sign, and a value out of T's range
// give nothing too.
template <class T>
std::optional<T> parseNumber(const char* text) {
    T value{};
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr != end || ptr == text) return std::nullopt;
    return value;
}

// The shortest text that reads back as the same float.
std::string floatText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range up to ptr; the
    // shortest form of a float fits well within 32 bytes.
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ptr);
}

}  // namespace

// Only a reference is kept, so `files` must outlive the store.
Preferences::Preferences(Files& files) : files_(files) {
    load();
}

void Preferences::setAside() {
    startedOnDefaults_ = true;
    auto aside = files_.setAside(Folder::Data, kFileName, ".corrupt");
    if (aside) {
        Log::error(std::string("Preferences: the damaged ") + kFileName + " is kept as " +
                   logSafe(*aside) + "; the app starts with empty preferences");
        return;
    }
    // The damaged file still holds the name here, so a save would overwrite it. After a successful
    // set-aside the name is free and saving stays on.
    savesToFile_ = false;
    Log::error(std::string("Preferences: the damaged ") + kFileName +
               " could not be set aside; it stays as it is, the app runs on defaults and does "
               "not write it during this run");
}

void Preferences::load() {
    FileRead read = files_.readChecked(Folder::Data, kFileName, kMaxDataFileBytes);
    switch (read.failure) {
        case ReadFailure::None:
            break;
        // No file is the normal first start: neither flag changes, so later changes are saved.
        case ReadFailure::Missing:
            return;
        case ReadFailure::Unreadable:
            savesToFile_ = false;
            startedOnDefaults_ = true;
            Log::error(std::string("Preferences: ") + kFileName +
                       " could not be read; it is left as it is, the app runs on defaults and "
                       "does not write it during this run");
            return;
        case ReadFailure::NotRegular:
        case ReadFailure::TooLarge:
            return setAside();
    }
    auto document = parseXml(read.bytes, kFileName);
    if (!document) return setAside();
    // This and the root check come before any entry is read, so that giving up on the file leaves
    // values_ empty.
    if (xmlDeeperThan(**document, kMaxDataFileDepth)) {
        Log::error(std::string(kFileName) + ": nested deeper than " +
                   std::to_string(kMaxDataFileDepth) + " levels");
        return setAside();
    }
    pugi::xml_node root = (*document)->document_element();
    if (std::string_view(root.name()) != "prefs") {
        Log::error(std::string(kFileName) + ": the root element is not <prefs>");
        return setAside();
    }
    for (pugi::xml_node entry : root.children()) {
        if (entry.type() != pugi::node_element) continue;
        // A missing attribute reads as empty text: without a value, a string entry becomes "",
        // while a number entry fails to parse and is skipped below.
        const std::string key = entry.attribute("key").value();
        const std::string type = entry.name();
        const char* text = entry.attribute("value").value();
        if (type == "string") {
            values_[key] = std::string(text);
            continue;
        }
        if (type == "int") {
            if (auto i = parseNumber<int>(text)) {
                values_[key] = *i;
                continue;
            }
        }
        if (type == "float") {
            if (auto f = parseNumber<float>(text)) {
                values_[key] = *f;
                continue;
            }
        }
        // Numbers that did not parse and unknown element names both end up here.
        unreadable_.insert(key);
        // The value itself stays out of the log: it may be a child's data.
        Log::error(std::string(kFileName) + ": skipped the entry \"" + logSafe(key) +
                   "\": not a valid <" + logSafe(type) + ">");
    }
}

Status Preferences::save() {
    // Reported once at start; the values stay set for this run.
    if (!savesToFile_) {
        return Error{std::string("Preferences: ") + kFileName +
                     " is kept as found and not written"};
    }
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("prefs");
    for (const auto& [key, value] : values_) {
        // These names must match the ones load() compares with, or the entry would be skipped at
        // the next start.
        const char* type = std::holds_alternative<int>(value)     ? "int"
                           : std::holds_alternative<float>(value) ? "float"
                                                                  : "string";
        pugi::xml_node entry = root.append_child(type);
        entry.append_attribute("key").set_value(key.c_str());
        std::string text;
        if (auto* i = std::get_if<int>(&value)) text = std::to_string(*i);
        if (auto* f = std::get_if<float>(&value)) text = floatText(*f);
        if (auto* s = std::get_if<std::string>(&value)) text = *s;
        entry.append_attribute("value").set_value(text.c_str());
    }
    return files_.write(Folder::Data, kFileName, xmlToString(document));
}

Status Preferences::set(const std::string& key, Value value) {
    unreadable_.erase(key);
    auto it = values_.find(key);
    // Variants compare their type too: int 1 over a stored float 1 is a change and gets written,
    // while int 1 over int 1 returns without touching the file.
    if (it != values_.end() && it->second == value) return {};
    values_[key] = std::move(value);
    return save();
}

int Preferences::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    // Nothing is converted: after setFloat("x", 2), getInt("x", 7) gives 7.
    return value ? *value : fallback;
}

float Preferences::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

Status Preferences::setInt(const std::string& key, int value) {
    return set(key, value);
}
Status Preferences::setFloat(const std::string& key, float value) {
    return set(key, value);
}
Status Preferences::setString(const std::string& key, const std::string& value) {
    return set(key, value);
}

bool Preferences::has(const std::string& key) const {
    return values_.count(key) != 0;
}

Status Preferences::deleteKey(const std::string& key) {
    unreadable_.erase(key);
    // Deleting an absent key succeeds without a write.
    if (values_.erase(key) == 0) return {};
    return save();
}

Status Preferences::deleteAll() {
    values_.clear();
    unreadable_.clear();
    // Saves even when the map was already empty, which writes a bare prefs root.
    return save();
}

}  // namespace engine

/*
 * Turns comma-joined id text into ids and back, holding no state. Reading runs through split and
 * then ids, which asks parseId about each entry; lists and without also start from split but
 * compare text, not numbers. An entry such as "07" therefore reads as id 7, yet lists and without
 * do not match it for id 7.
 */
#include "content/packs/DownloadedIdList.h"

#include <charconv>

#include "engine/core/Log.h"

bool DownloadedIdList::isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::vector<std::string> DownloadedIdList::split(std::string_view text) {
    std::vector<std::string> out;
    std::size_t begin = 0;
    while (true) {
        // Empty text yields one empty entry, and "4," yields "4" and "": begin may reach the
        // text's length, where substr still returns an empty view.
        const std::size_t comma = text.find(',', begin);
        out.emplace_back(
            text.substr(begin, comma == std::string_view::npos ? comma : comma - begin));
        if (comma == std::string_view::npos) return out;
        begin = comma + 1;
    }
}

std::optional<int> DownloadedIdList::parseId(std::string_view entry) {
    if (entry.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
    // from_chars accepts a minus sign and stops at the first foreign character, so both are tested
    // here: "-5" and "12a" are refused, as is a number beyond int.
    if (ec != std::errc() || end != entry.data() + entry.size() || entry.front() == '-') {
        return std::nullopt;
    }
    return value;
}

std::string DownloadedIdList::append(std::string_view text, int id) {
    return std::string(text) + "," + std::to_string(id);
}

std::vector<int> DownloadedIdList::ids(const std::vector<std::string>& entries,
                                       std::string_view logPrefix, std::string_view listName) {
    std::vector<int> out;
    for (const std::string& entry : entries) {
        if (std::optional<int> id = parseId(entry)) {
            out.push_back(*id);
        } else if (!entry.empty() && !logPrefix.empty()) {
            engine::Log::error(std::string(logPrefix) + "skipped the entry \"" + entry + "\" of " +
                               std::string(listName));
        }
    }
    return out;
}

bool DownloadedIdList::lists(std::string_view text, int id) {
    const std::string wanted = std::to_string(id);
    for (const std::string& entry : split(text))
        if (entry == wanted) return true;
    return false;
}

std::string DownloadedIdList::without(std::string_view text, int id) {
    const std::string unwanted = std::to_string(id);
    std::string out;
    bool first = true;
    for (const std::string& entry : split(text)) {
        if (entry == unwanted) continue;
        // The flag, not out.empty(), decides on the comma, since a kept entry may itself be empty:
        // ",3,5" without 3 stays ",5".
        if (!first) out += ",";
        out += entry;
        first = false;
    }
    return out;
}

std::string DownloadedIdList::join(const std::vector<int>& ids) {
    std::string out;
    for (int id : ids) {
        if (!out.empty()) out += ",";
        out += std::to_string(id);
    }
    return out;
}

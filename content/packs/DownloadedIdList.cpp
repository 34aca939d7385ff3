#include "content/packs/DownloadedIdList.h"

#include <charconv>

std::vector<std::string> DownloadedIdList::split(std::string_view text) {
    std::vector<std::string> out;
    std::size_t begin = 0;
    while (true) {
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
    if (ec != std::errc() || end != entry.data() + entry.size() || entry.front() == '-') {
        return std::nullopt;
    }
    return value;
}

std::string DownloadedIdList::append(std::string_view text, int id) {
    return std::string(text) + "," + std::to_string(id);
}

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The id lists the content managers keep in preferences ("1,2,3,4,7"): decimal ids joined by
// "," without blanks. Shared by the photo, rhyme and video managers.
class DownloadedIdList {
  public:
    // Nothing but blanks: the list holds no entry at all.
    static bool isBlank(std::string_view text);
    // The entries between the commas, empty ones included, in order.
    static std::vector<std::string> split(std::string_view text);
    // The id an entry holds: decimal digits only, within int; none otherwise (the entry is
    // skipped, never read as 0).
    static std::optional<int> parseId(std::string_view entry);
    // The ids of the entries, in order; entries that hold none are skipped, and with a
    // `logPrefix` each non-empty one is logged as skipped from `listName`.
    static std::vector<int> ids(const std::vector<std::string>& entries,
                                std::string_view logPrefix = {}, std::string_view listName = {});
    // The list with "," and the id appended.
    static std::string append(std::string_view text, int id);
    // The list holds an entry equal to the id's decimal text.
    static bool lists(std::string_view text, int id);
    // The list without any entry equal to the id's decimal text.
    static std::string without(std::string_view text, int id);
    static std::string join(const std::vector<int>& ids);
};

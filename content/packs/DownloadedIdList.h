#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The id lists the content managers keep in preferences ("1,2,3,4,7"): decimal ids joined by
// "," without blanks. Shared by the photo, rhyme and video managers.
class DownloadedIdList {
  public:
    // The entries between the commas, empty ones included, in order.
    static std::vector<std::string> split(std::string_view text);
    // The id an entry holds: decimal digits only, within int; none otherwise (the entry is
    // skipped, never read as 0).
    static std::optional<int> parseId(std::string_view entry);
    // The list with "," and the id appended.
    static std::string append(std::string_view text, int id);
};

#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Opens a link with the system. Only the two schemes the app uses get through: store pages
// ("market:") and web pages ("https:"). Anything else (plain http, file, javascript, an empty
// text, control characters) is refused with an Error and logged, in every implementation,
// because the check lives here and not in the platform part. A link that passes is traced as
// "outside: link" with the caller's purpose, never with the link itself.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;

    // `purpose` says why, for the trace ("store page"); it never holds the link.
    Status open(std::string_view url, std::string_view purpose = {});

    // The check alone: Ok when `url` may be opened.
    static Status check(std::string_view url);

  protected:
    // Called only with links that passed the check.
    virtual Status openChecked(const std::string& url) = 0;
};

}  // namespace engine

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// One share: a single attached file, the texts around it and, optionally, the package id of
// the app the sheet should go to directly.
struct ShareRequest {
    std::string filePath;
    std::string mimeType;  // empty: the platform guesses from the file
    std::string subject;
    std::string title;
    std::string text;
    std::optional<std::string> targetApp;
};

// The system's share sheet. What the user does in it is never reported back. Every share is
// traced here as "outside: share" with the caller's purpose, never with its texts or file.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;

    Status share(const ShareRequest& request, std::string_view purpose = {});

  protected:
    virtual Status shareNow(const ShareRequest& request) = 0;
};

}  // namespace engine

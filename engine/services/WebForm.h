#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// Posts a web form (name=value fields, "application/x-www-form-urlencoded") to a path on one
// endpoint that is a setting of the app. Only https endpoints are used, the path is fixed by
// the caller's code, and every field travels percent-encoded in the body, never in a command
// line or the address, so that a typed text cannot change where or what is sent.
class WebForm {
  public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // The setting that holds the endpoint ("https://host[:port][/base]"); empty by default,
    // and then nothing is sent.
    static constexpr const char* kEndpointSetting = "feedbackEndpoint";
    // The largest body a form may have; a longer one is refused.
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    virtual ~WebForm() = default;

    // Sends the fields to `path` ("/folder/page.php") on the endpoint. An Error when nothing
    // was sent: no endpoint set, a refused endpoint or path, a body too big, or the sender
    // could not start. A form handed to the sender is traced as "outside: form" with the
    // caller's purpose, never with the address or a field.
    Status post(std::string_view path, const Fields& fields, std::string_view purpose = {});

    // The form body: "name=value" pairs joined by '&'; letters, digits and "*-._" stay, a
    // space becomes '+', every other byte %XX.
    static std::string encode(const Fields& fields);
    // Ok for "https://" followed by a host (letters, digits, '.', '-', optional ":port") and an
    // optional base path; no user part, query, fragment, spaces or control characters.
    static Status checkEndpoint(std::string_view endpoint);
    // Ok for a path that starts with '/' and holds only letters, digits and "/._-", without
    // "..".
    static Status checkPath(std::string_view path);

  protected:
    // The sending itself, the same contract as post.
    virtual Status postChecked(std::string_view path, const Fields& fields) = 0;
};

}  // namespace engine

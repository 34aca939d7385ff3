#include "engine/services/LinkOpener.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

namespace {

// Exact, lower-case schemes: the app builds every link itself, so anything else is a fault.
constexpr std::array<std::string_view, 2> kSchemes = {"market:", "https:"};

}  // namespace

Status LinkOpener::check(std::string_view url) {
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == ' ') return Error{"link refused: invalid character"};
    }
    for (std::string_view scheme : kSchemes) {
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return {};
    }
    return Error{"link refused: only market: and https: links are opened"};
}

Status LinkOpener::open(std::string_view url, std::string_view purpose) {
    if (Status s = check(url); !s) {
        // The link itself may carry a referrer or user text; the log gets only the reason.
        Log::error(s.error().message);
        return s;
    }
    Trace::outside("link", purpose);
    return openChecked(std::string(url));
}

}  // namespace engine

/*
 * Encodes form fields into a body and vets the address they go to. post leaves the sending to
 * postChecked, which a subclass supplies, and traces the purpose only after that succeeds. The
 * static helpers keep no state, and checkEndpoint hands its base path to checkPath, so both kinds
 * of path obey one rule.
 */
#include "engine/services/WebForm.h"

#include <cctype>

#include "engine/core/Trace.h"

namespace engine {

namespace {

// Takes unsigned char because std::isalnum is undefined for a negative char, as a UTF-8 byte can
// be.
bool isPlain(unsigned char c) {
    return std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_';
}

void appendEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (isPlain(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // The high four bits come first: '&' is 0x26 and gives "%26", so a value cannot start
            // a new field.
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

bool isPathChar(unsigned char c) {
    return std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-';
}

}  // namespace

Status WebForm::post(std::string_view path, const Fields& fields, std::string_view purpose) {
    Status sent = postChecked(path, fields);
    if (sent) Trace::outside("form", purpose);
    return sent;
}

std::string WebForm::encode(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even an empty name and value add "=", so the body is empty only before the first field.
        if (!body.empty()) body += '&';
        appendEncoded(body, name);
        body += '=';
        appendEncoded(body, value);
    }
    return body;
}

Status WebForm::checkEndpoint(std::string_view endpoint) {
    constexpr std::string_view kScheme = "https://";
    if (endpoint.substr(0, kScheme.size()) != kScheme)
        return Error{"web form endpoint must start with https://"};
    // The scheme check above guarantees this offset is in range.
    std::string_view rest = endpoint.substr(kScheme.size());
    const std::size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    const std::string_view base = slash == std::string_view::npos ? "" : rest.substr(slash);
    if (host.empty()) return Error{"web form endpoint has no host"};
    bool inPort = false;
    // After the first ':' only digits pass, so "a:80:1" fails at its second colon.
    for (unsigned char c : host) {
        const bool ok =
            inPort ? std::isdigit(c) != 0 : (std::isalnum(c) || c == '.' || c == '-' || c == ':');
        if (!ok) return Error{"web form endpoint has a character that is not allowed in a host"};
        if (c == ':') inPort = true;
    }
    if (!base.empty())
        if (Status s = checkPath(base); !s) return Error{"web form endpoint: " + s.error().message};
    return {};
}

Status WebForm::checkPath(std::string_view path) {
    if (path.empty() || path.front() != '/') return Error{"web form path must start with '/'"};
    for (unsigned char c : path)
        if (!isPathChar(c)) return Error{"web form path has a character that is not allowed"};
    if (path.find("..") != std::string_view::npos) return Error{"web form path holds '..'"};
    return {};
}

}  // namespace engine

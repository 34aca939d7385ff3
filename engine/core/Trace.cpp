#include "engine/core/Trace.h"

#include <cstdio>

namespace engine {

namespace {

// Names come from resource paths and content packs; a newline in one must not forge a line.
std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void Trace::write(std::string_view line) {
    if (!on()) return;
    lines_->raise(escapeControls(line));
}

void Trace::outside(std::string_view kind, std::string_view purpose) {
    if (!on()) return;
    std::string line = "outside: ";
    line.append(kind);
    if (!purpose.empty()) {
        line += ": ";
        line.append(purpose);
    }
    write(line);
}

}  // namespace engine

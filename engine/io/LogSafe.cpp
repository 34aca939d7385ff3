/*
 * Escapes text byte by byte for a log line: common controls get short escapes, other C0 controls,
 * DEL and UTF-8 encoded C1 controls become hex, and the rest is copied unchanged.
 */
#include "engine/io/LogSafe.h"

namespace engine {

namespace {

void appendHex(std::string& out, unsigned char c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[c >> 4];
    out += kDigits[c & 0xF];
}

}  // namespace

std::string logSafe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed; unsigned keeps the range checks and the digit index c >> 4
        // valid for bytes from 0x80 up.
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            // Doubled so that escapes stay unambiguous: a backslash typed before an n cannot be
            // mistaken for an escaped line end.
            case '\\':
                out += "\\\\";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\t':
                out += "\\t";
                continue;
            case '\0':
                out += "\\0";
                continue;
            default:
                break;
        }
        if (c < 0x20 || c == 0x7F) {
            appendHex(out, c);
            continue;
        }
        // U+0080..U+009F in UTF-8 (C2 80..C2 9F): a terminal may take them as controls.
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                appendHex(out, c);
                appendHex(out, next);
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
    }
    return out;
}

}  // namespace engine

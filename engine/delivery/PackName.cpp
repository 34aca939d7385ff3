/*
 * Tests names against spelled-out ASCII ranges, so the answer doesn't depend on the locale; dots
 * and slashes fail.
 */
#include "engine/delivery/PackName.h"

namespace engine {

bool isValidPackName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

}  // namespace engine

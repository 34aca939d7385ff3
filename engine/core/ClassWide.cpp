/*
 * Keeps two process-wide lists: the engines in use, of which the last one pushed is current, and
 * the resets that ClassWide fields register.
 */
#include "engine/core/ClassWide.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::vector<Engine*>& engines() {
    static std::vector<Engine*> stack;
    return stack;
}
}  // namespace

Engine& currentEngine() {
    if (engines().empty()) {
        Log::error("No engine is running");
        std::abort();
    }
    return *engines().back();
}

bool hasCurrentEngine() {
    return !engines().empty();
}

namespace detail {
void pushCurrentEngine(Engine* e) {
    engines().push_back(e);
}
void popCurrentEngine(Engine* e) {
    auto& s = engines();
    // Removed wherever it stands, so engines may end in any order.
    s.erase(std::remove(s.begin(), s.end(), e), s.end());
}
std::vector<std::function<void()>>& classWideResets() {
    // Created on first use, so static fields can register before main().
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace detail

void resetClassWideState() {
    for (auto& reset : detail::classWideResets()) reset();
}

}  // namespace engine

// Compiled (not linked) by ctest: with OWNING_TEMPORARY the condition is a temporary closure
// that owns a string, which gcc 12 would destroy twice in the co_await; the waits must refuse
// it. Without it, the forms that stay allowed must compile.
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"

engine::Co sequence() {
    auto flag = std::make_shared<bool>(false);
    std::string name = "englishsound_en";
#ifdef OWNING_TEMPORARY
    co_await engine::waitUntil([name] { return !name.empty(); });
#else
    co_await engine::waitUntil([raw = flag.get()] { return *raw; });
    co_await engine::waitWhile([&name] { return name.empty(); });
    auto owning = [flag, name] { return *flag && !name.empty(); };
    co_await engine::waitUntil(owning);
#endif
}

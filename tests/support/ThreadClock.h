#pragma once

#include <ctime>

namespace testsupport {

// Thread CPU time in milliseconds, so that other work on a busy machine does not count against
// a frame budget.
inline double threadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Frame budgets are figures of the optimised build; the debug build with the sanitizers runs
// several times slower, so timing checks are skipped there and the behaviour checks still run.
#ifdef NDEBUG
inline constexpr bool kFrameBudgetsApply = true;
#else
inline constexpr bool kFrameBudgetsApply = false;
#endif

}  // namespace testsupport

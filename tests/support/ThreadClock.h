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

}  // namespace testsupport

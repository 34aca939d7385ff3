#pragma once

#include <functional>

#include "engine/core/ClassWide.h"

// What keyboard mode calls in the subsystems built after it. Each provider sets its entry when
// its types are registered; an entry left empty does nothing.
struct KeyboardLinks {
    // IntialHelpController.InitialHelp(): the launch-counted first-run help, which the keyboard
    // help popup postponed; called when that popup is hidden.
    static inline engine::ClassWide<std::function<void()>> InitialHelp;
};

#pragma once

#include <functional>

#include "engine/core/ClassWide.h"

// What the gameplay shell calls in the play modes, which are built above it. Each mode sets
// its entry when its types are registered; an entry left empty does nothing.
struct GamePlayLinks {
    // PictureModeRepeatationManager.Instance->onPlayButtonStartSpineAnimation(): the
    // narration of picture and video mode starts when the book opens over them.
    static inline engine::ClassWide<std::function<void()>> onPlayButtonStartSpineAnimation;
};

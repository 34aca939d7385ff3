#pragma once

#include <functional>

#include "engine/core/ClassWide.h"

// What the parental gate calls in the screens built after it, once a parent has passed it (or
// when it closes). Each provider sets its entry when its types are registered; an entry left
// empty does nothing.
struct ParentSectionLinks {
    // The routing MusicRoom_InstrumentLock after a correct entry:
    // Gameplay_NewPianoMode.Instance->LockBtn() while a music room is live.
    static inline engine::ClassWide<std::function<void()>> musicRoomInstrumentLock;
    // In keyboard mode, when the gate closes with the routing MusicRoom_InstrumentLock (after
    // any entry or none): the live music room's keyboard navigation is switched on again.
    static inline engine::ClassWide<std::function<void()>> enableMusicRoomNavigation;
};

/*
 * Folds the enabled groups from an object upwards into one state, starting from full alpha with
 * everything allowed; a null object gets that starting state.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

CanvasGroup::State CanvasGroup::stateOf(const Object* o) {
    State s;
    for (; o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the inner loop, so every enabled group on this object still counts before
        // the parents are left out.
        if (stop) break;
    }
    return s;
}

}  // namespace engine

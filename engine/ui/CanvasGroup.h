#pragma once

#include "engine/core/Component.h"

namespace engine {

class Object;

// Fades and gates a subtree. The effective values combine every enabled group from the object
// up, stopping after a group that ignores its parents: alphas multiply, interactable and
// blocksRaycasts hold only when every group allows them.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state for an object (its own groups included).
    static State stateOf(const Object* o);
};

}  // namespace engine

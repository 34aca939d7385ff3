#pragma once

#include "engine/core/Component.h"

// Destroys its own object a given time after RemoveGameObjectAfterTime is called (bound to
// an animation or control in the template, also reachable as a message of that name with
// the seconds as its text). Hiding the object first cancels it, and the object survives.
class Destroy_Object_Time : public engine::Component {
  public:
    void RemoveGameObjectAfterTime(float GameObjectRemoveTime);

  protected:
    void awake() override;
    void onDisable() override;
};

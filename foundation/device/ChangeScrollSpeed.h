#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
}

// Makes its scroll view move 30 content units per wheel step, so that long lists are quick to
// page through with a mouse or touchpad.
class ChangeScrollSpeed : public engine::Component {
  public:
    engine::Ref<engine::ScrollRect> scrollRect;

  protected:
    void start() override;
};

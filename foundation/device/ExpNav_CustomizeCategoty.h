#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

// Carried by the category customisation template; it does nothing and `btnClose` is not read.
class ExpNav_CustomizeCategoty : public engine::Component {
  public:
    engine::Ref<engine::Object> btnClose;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

// One tab of the toy phone, on its tab button: the button and the panel shown while that tab
// is current.
class CallingScreen_Selection : public engine::Component {
  public:
    engine::Ref<engine::Button> btn_Screen;
    engine::Ref<engine::Object> PanelContain;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// On tall devices a popup takes `TallDeviceScale`; other devices keep the authored scale
// (`DefaultDeviceScale` is stage data that is not applied).
class UIPopupScaler : public engine::Component {
  public:
    engine::Vec3 TallDeviceScale{1, 1, 1};
    engine::Vec3 DefaultDeviceScale{1, 1, 1};

  protected:
    void start() override;
};

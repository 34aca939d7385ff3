#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ContentSizeFitter;
}

// Each time it is shown, switches a content-size fitter off and on again 0.5 s later, so that
// the fitter measures content that was laid out in the meantime.
class EnableContentSize : public engine::Component {
  public:
    engine::Ref<engine::ContentSizeFitter> thiscontent;

  protected:
    void awake() override;
    void onEnable() override;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectLayout.h"

namespace engine {

// Sizes its own rect to the min or preferred size its layout components report (a layout
// group's children, a text's content), keeping the anchors.
class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void setLayout(RectAxis axis);

  protected:
    void onEnable() override;
};

}  // namespace engine

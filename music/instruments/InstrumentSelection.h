#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

// One tab of the music room, on its tab button: the button's name is a prefix, "-" and the
// instrument, whose panel template is "Prefabs/GameMode/Instruments/" + the instrument.
class InstrumentSelection : public engine::Component {
  public:
    engine::Ref<engine::Button> btn_Tab;
    // The tab's panel once created during this visit.
    engine::Ref<engine::Object> PanelContain;
    std::string Img_HeaderBG;
    std::string Img_BG;
    // When set, the picture of every tab button while this tab is shown.
    std::string Img_Button_Bg;
    float PosYval = 0;

    // The tab's button, found on the tab's own object when the template names none. It is
    // asked for before this component wakes: the room wakes before its tabs.
    engine::Button* tab();

  protected:
    void awake() override;
};

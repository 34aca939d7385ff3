#pragma once

#include <string>

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
}

// A key of the colour piano: it announces its clip number when the pointer enters it (a finger
// touching down or sliding on, or the mouse moving on), slides down and greys while pressed.
class PianoNotesHandler : public engine::Component,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerExitHandler {
  public:
    static inline engine::ClassWide<engine::Event<int>> OnBtnPlay;

    int ClipNum = 0;
    std::string Particle_BtnPress;  // the press effect's template
    float Press_BtnPosY = 132;
    float Release_BtnPosY = 153;
    engine::Color Press_btnColor{0.7f, 0.7f, 0.7f, 1};
    engine::Color Press_btnParentColor{0.6f, 0.6f, 0.6f, 1};
    engine::Color Release_btnColor{1, 1, 1, 1};

    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;

  protected:
    void start() override;

  private:
    void pressLook();
    void releaseLook();
    engine::Ref<engine::Image> thisBtnColor;
    engine::Ref<engine::Image> thisBtnBottomColor;
};

/*
 * Declares a piano key that reports entries through one event shared by its class and keeps its
 * press and release looks as settable fields. The handlers pick a look, and the two cached images
 * receive its colours.
 */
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

// A key of the black-and-white piano: its top stretches and greys while pressed; white keys
// throw a press effect on entry, black keys none.
class Piano_BW_NotesHandler : public engine::Component,
                              public engine::IPointerEnterHandler,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler,
                              public engine::IPointerExitHandler {
  public:
    // Shared by all keys of this class, so the clip number is the only thing that tells a listener
    // which key was entered.
    static inline engine::ClassWide<engine::Event<int>> OnBtnPlay;

    // Index from 0 into the listening player's keyClips; a number outside the list plays nothing
    // and is logged.
    int ClipNum = 0;
    bool IsBlackKey = false;
    // Template path of the press effect, read for white keys only.
    std::string Particle_BtnPress;
    engine::Color Press_btnColorTop{0.8f, 0.8f, 0.8f, 1};
    engine::Color Press_btnColorBottom{0.6f, 0.6f, 0.6f, 1};
    // Stretches y alone, by 7 percent.
    engine::Vec3 Press_ScaleTop{1, 1.07f, 1};
    // Applied to the top and the bottom image alike on release.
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
    // Filled in start; a look skips an image that isn't there.
    engine::Ref<engine::Image> ImgTopColor;
    engine::Ref<engine::Image> ImgBottomColor;
};

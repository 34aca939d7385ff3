#pragma once

#include "engine/core/ClassWide.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

// The lion piano's key, beside the key's sound component: entering it shrinks the key picture
// "Image_colorImage", flashes "key_flash" and tells the dancing lion a key was played.
class PianoNoteshandler : public engine::Component,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerExitHandler {
  public:
    static constexpr const char* kKeyFlash = "key_flash";
    static inline engine::ClassWide<engine::Event<>> OnNotesClick;

    engine::Vec3 ColorImageScale{0.95f, 0.9f, 1};

    void onPointerEnter(engine::PointerEventData& e) override;
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onPointerExit(engine::PointerEventData& e) override;

  private:
    void press();
    void release();
};

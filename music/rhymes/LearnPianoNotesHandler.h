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
class Object;
}  // namespace engine

// A key of the learn-rhymes keyboard. Only the key the rhyme asks for next counts: it sounds
// (through OnRBtnPlay) and starts the mode's step; any other key, or this one while the input
// gate is shut, only moves down and greys. While the mode plays by itself or celebrates, the
// child's pointer does nothing at all.
class LearnPianoNotesHandler : public engine::Component,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler {
  public:
    // An accepted press, with the key's clip number.
    static inline engine::ClassWide<engine::Event<int>> OnRBtnPlay;

    int ClipNum = 0;                // the key index 0 to 7, also the note to play
    std::string Particle_BtnPress;  // the press effect's template
    engine::Ref<engine::Object> Particle_ColorObj;
    float Press_BtnPosY = 132;
    float Release_BtnPosY = 153;
    engine::Color Press_btnColor{0.7f, 0.7f, 0.7f, 1};
    engine::Color Press_btnParentColor{0.6f, 0.6f, 0.6f, 1};
    engine::Color Release_btnColor{1, 1, 1, 1};

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    // The key's own press: the child's accepted press and the autoplay both use it.
    void OnPointerDown();
    // Back up, white again; the mode also calls it to release keys.
    void OnPointerUp();

  protected:
    void start() override;

  private:
    void pressLook();
    void takeParts();
    engine::Ref<engine::Image> thisBtnColor;
    engine::Ref<engine::Image> thisBtnBottomColor;
};

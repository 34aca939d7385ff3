#pragma once

#include "engine/ui/Button.h"

// A part of an instrument that a finger plays (a key, a string, a bar, a drum), made pressable
// from the keyboard: the room's navigator selects it as a button, and its submit plays the part
// as a short touch does: a finger enters it and goes down, and lifts 0.15 s later. A pointer's
// own click does nothing here; the part's handlers have played it already.
class KeyboardPlayable : public engine::Button {
  public:
    // The part's playable, added on first use.
    static KeyboardPlayable* ensure(engine::Object& part);

    void onPointerClick(engine::PointerEventData&) override {}

  protected:
    void awake() override;
    void onDisable() override;

  private:
    void press();
    void release();
    bool down_ = false;
};

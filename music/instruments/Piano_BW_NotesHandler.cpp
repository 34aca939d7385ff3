/*
 * Stretches and tints a piano key under the pointer and raises its clip number on entry, which
 * Piano_BW_Play turns into a note. Entering, pressing, lifting and leaving share two looks, so a
 * repeated event just sets the same targets again. The top image is the key's own and the bottom
 * one its parent's, both looked up in start.
 */
#include "music/instruments/Piano_BW_NotesHandler.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "music/instruments/InstrumentSupport.h"

void Piano_BW_NotesHandler::start() {
    ImgTopColor = object()->getComponent<engine::Image>();
    if (engine::Object* bottom = object()->parent())
        ImgBottomColor = bottom->getComponent<engine::Image>();
}

void Piano_BW_NotesHandler::pressLook() {
    engine::doScale(*object(), Press_ScaleTop, 0.1);
    if (auto* top = ImgTopColor.get()) top->color = Press_btnColorTop;
    if (auto* bottom = ImgBottomColor.get()) bottom->color = Press_btnColorBottom;
}

void Piano_BW_NotesHandler::releaseLook() {
    // Returns to a scale of 1 on every axis, whatever scale the template gave the key.
    engine::doScale(*object(), engine::Vec3{1, 1, 1}, 0.1);
    if (auto* top = ImgTopColor.get()) top->color = Release_btnColor;
    if (auto* bottom = ImgBottomColor.get()) bottom->color = Release_btnColor;
}

void Piano_BW_NotesHandler::onPointerEnter(engine::PointerEventData&) {
    pressLook();
    if (!IsBlackKey) instruments::spawnCopy(Particle_BtnPress, *object(), {0, 0, -1});
    OnBtnPlay->raise(ClipNum);
}

// Look only; the number was raised on entry, and raising it again would double the note.
void Piano_BW_NotesHandler::onPointerDown(engine::PointerEventData&) {
    pressLook();
}
void Piano_BW_NotesHandler::onPointerUp(engine::PointerEventData&) {
    releaseLook();
}
// Resets a key the pointer slides off while held, as no pointer up has done it.
void Piano_BW_NotesHandler::onPointerExit(engine::PointerEventData&) {
    releaseLook();
}

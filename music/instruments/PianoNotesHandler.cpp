/*
 * Moves and tints a piano key under the pointer and raises its clip number on entry. The key plays
 * no sound itself: Piano_Play joins OnBtnPlay and turns the number into a note. start must have
 * found the images of the key and its parent for the tints to show; an image that is missing is
 * skipped.
 */
#include "music/instruments/PianoNotesHandler.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "music/instruments/InstrumentSupport.h"

void PianoNotesHandler::start() {
    thisBtnColor = object()->getComponent<engine::Image>();
    if (engine::Object* base = object()->parent())
        thisBtnBottomColor = base->getComponent<engine::Image>();
}

void PianoNotesHandler::pressLook() {
    engine::doAnchorPosY(*object(), Press_BtnPosY, 0.1);
    if (auto* key = thisBtnColor.get()) key->color = Press_btnColor;
    if (auto* base = thisBtnBottomColor.get()) base->color = Press_btnParentColor;
}

void PianoNotesHandler::releaseLook() {
    engine::doAnchorPosY(*object(), Release_BtnPosY, 0.1);
    if (auto* key = thisBtnColor.get()) key->color = Release_btnColor;
    if (auto* base = thisBtnBottomColor.get()) base->color = Release_btnColor;
}

void PianoNotesHandler::onPointerEnter(engine::PointerEventData&) {
    pressLook();
    instruments::spawnCopy(Particle_BtnPress, *object(), {0, 0, -1});
    OnBtnPlay->raise(ClipNum);
}

// Changes the look only. Raising the number here as well would sound the note twice for a touch
// that enters and presses together.
void PianoNotesHandler::onPointerDown(engine::PointerEventData&) {
    pressLook();
}
void PianoNotesHandler::onPointerUp(engine::PointerEventData&) {
    releaseLook();
}
// Covers a pointer that slides off while still held, where no pointer up has reset the key.
void PianoNotesHandler::onPointerExit(engine::PointerEventData&) {
    releaseLook();
}

/*
 * Decides whether a touch on a key counts and shows the key as pressed or released. A pointer
 * press is checked against the shared active key index; an accepted one goes through
 * OnPointerDown, which raises OnRBtnPlay, while a refused one changes the look alone. The mode
 * calls OnPointerDown and OnPointerUp directly for autoplay and for releasing keys.
 */
#include "music/rhymes/LearnPianoNotesHandler.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "foundation/input/InputController.h"
#include "music/instruments/InstrumentSupport.h"
#include "music/rhymes/Gameplay_LearnRhymes.h"
#include "music/rhymes/RhymesCSVController.h"

namespace {
bool celebrating() {
    Gameplay_LearnRhymes* mode = Gameplay_LearnRhymes::Instance->get();
    return mode && mode->isGoodJobShow;
}
}  // namespace

void LearnPianoNotesHandler::start() {
    takeParts();
}

void LearnPianoNotesHandler::takeParts() {
    // Also called from the press and release paths, because the mode may release a key before its
    // start() has run.
    if (thisBtnColor.get()) return;
    thisBtnColor = object()->getComponent<engine::Image>();
    if (engine::Object* base = object()->parent())
        thisBtnBottomColor = base->getComponent<engine::Image>();
}

void LearnPianoNotesHandler::pressLook() {
    takeParts();
    engine::doAnchorPosY(*object(), Press_BtnPosY, 0.1);
    if (auto* key = thisBtnColor.get()) key->color = Press_btnColor;
    if (auto* base = thisBtnBottomColor.get()) base->color = Press_btnParentColor;
}

void LearnPianoNotesHandler::onPointerDown(engine::PointerEventData&) {
    RhymesCSVController* state = RhymesCSVController::Instance();
    if (state->isAutoPlayLearnRhymes || celebrating()) return;
    if (InputController::canInput() && ClipNum == state->currnetActiveKeyboardIndex)
        OnPointerDown();
    else
        pressLook();
}

void LearnPianoNotesHandler::OnPointerDown() {
    // Checked again here because autoplay presses do not pass through onPointerDown.
    if (celebrating()) return;
    pressLook();
    Particle_ColorObj = instruments::spawnCopy(Particle_BtnPress, *object(), {0, 0, -1});
    OnRBtnPlay->raise(ClipNum);
}

void LearnPianoNotesHandler::onPointerUp(engine::PointerEventData&) {
    OnPointerUp();
}

void LearnPianoNotesHandler::OnPointerUp() {
    takeParts();
    engine::doAnchorPosY(*object(), Release_BtnPosY, 0.1);
    if (auto* key = thisBtnColor.get()) key->color = Release_btnColor;
    if (auto* base = thisBtnBottomColor.get()) base->color = Release_btnColor;
}

/*
 * Passes the press and release of a held control to the player method pair chosen by the text in
 * kind; with a null player or an unmatched kind, both events do nothing.
 */
#include "music/rhymes/RhymesHoldButton.h"

#include "music/rhymes/RhymesModeGameplay.h"

void RhymesHoldButton::onPointerDown(engine::PointerEventData&) {
    RhymesModeGameplay* p = player.get();
    if (!p) return;
    if (kind == "Lock")
        p->OnLocakBtnClick(object());
    else if (kind == "MoreRhymes")
        p->OnMoreRhymesBtnClick(object());
    else if (kind == "Slider")
        p->onsliderPointerDown();
}

void RhymesHoldButton::onPointerUp(engine::PointerEventData&) {
    RhymesModeGameplay* p = player.get();
    if (!p) return;
    if (kind == "Lock")
        p->OnLocakBtnUp(object());
    else if (kind == "MoreRhymes")
        p->OnMoreRhymesBtnUp(object());
    else if (kind == "Slider")
        p->onsliderPointerUp();
}

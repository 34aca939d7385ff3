/*
 * Turns key presses from LearnPianoNotesHandler into sounds while the component is enabled. A
 * press looks up the clip list of the voice held by RhymesCSVController, picks the clip for the
 * key number and hands it to a coroutine that plays it.
 */
#include "music/rhymes/LearnPianoRhmes_Play.h"

#include "music/rhymes/LearnPianoNotesHandler.h"
#include "music/rhymes/RhymesCSVController.h"

void LearnPianoRhmes_Play::onEnable() {
    LearnPianoNotesHandler::OnRBtnPlay->join([this](int n) { OnBtnPressed(n); }, this);
}

void LearnPianoRhmes_Play::onDisable() {
    LearnPianoNotesHandler::OnRBtnPlay->leaveAll(this);
}

const ClipList* LearnPianoRhmes_Play::listOf(std::string_view voice) const {
    if (voice == "Piano") return &Piano_Sound;
    if (voice == "Xylophone") return &Xylophone_Sound;
    if (voice == "Trumpet") return &Trumpet_Sound;
    if (voice == "Flute") return &Flute_Sound;
    if (voice == "Cat") return &Cat_Sound;
    if (voice == "Dog") return &Dog_Sound;
    if (voice == "Duck") return &Duck_Sound;
    if (voice == "Frog") return &Frog_Sound;
    return nullptr;
}

void LearnPianoRhmes_Play::OnBtnPressed(int ClipNum) {
    // An unknown voice replays the clip chosen last; a known one is bounded by its own list.
    if (const ClipList* list = listOf(RhymesCSVController::Instance()->LearnRhymesSoundType)) {
        // A number without a clip in this list ends the call, so the clip kept from an earlier
        // press is neither played nor replaced.
        auto clip = instruments::clipAt(*list, ClipNum);
        if (!clip) return;
        ClipToBePlayed = clip;
    }
    if (!ClipToBePlayed) return;
    startCoroutine(instruments::playOneShotAfter(thisAudioSource, ClipToBePlayed, 0));
}

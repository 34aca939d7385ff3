/*
 * Plays the clip for each string number announced while the panel is enabled, and runs the
 * guitar's backing track buttons. String listeners come and go with enable and disable, whereas
 * the track buttons are joined in awake and left in onDestroy.
 */
#include "music/instruments/WirePlayer.h"

#include "engine/core/Object.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/input/InputController.h"
#include "music/instruments/WireHandler.h"

void WirePlayer::OnBtnPressed(int ClipNum) {
    auto clip = instruments::clipAt(wireClips, ClipNum);
    if (!clip) {
        badString_.error("music room: a string of " + objectName() + " has clip number " +
                         std::to_string(ClipNum) + ", which has no clip");
        return;
    }
    ClipToBePlayed = clip;
    startCoroutine(instruments::playOneShotAfter(AudioSource_Wire, clip, 0));
}

void Harp_Play::joinStrings() {
    HarpWireHandler::OnBtnPlay->join([this](int n) { OnBtnPressed(n); }, this);
}
void Harp_Play::leaveStrings() {
    HarpWireHandler::OnBtnPlay->leaveAll(this);
}

void Violin_Play::joinStrings() {
    ViolinWireHandler::OnBtnPlay->join([this](int n) { OnBtnPressed(n); }, this);
}
void Violin_Play::leaveStrings() {
    ViolinWireHandler::OnBtnPlay->leaveAll(this);
}

void Guitar_Play::joinStrings() {
    GuitarWireHandler::OnBtnPlay->join([this](int n) { OnBtnPressed(n); }, this);
}
void Guitar_Play::leaveStrings() {
    GuitarWireHandler::OnBtnPlay->leaveAll(this);
}

// A short-lived view built for each call. It points at this object's own members, so the last
// track played is remembered between presses although the view is not kept.
TrackButtons Guitar_Play::trackState() {
    return TrackButtons{&MusicBtns, &Guitar_Music_Sounds, AudioSource_MusicBtn.get(),
                        &lastPlayed_Music};
}

void Guitar_Play::awake() {
    TrackButtons::join(*this, MusicBtns, [this](engine::Object* off) { OnMusicBtnClick(off); });
}

void Guitar_Play::onDisable() {
    // The base call is what leaves the string event; without it a hidden guitar would go on
    // answering strings.
    WirePlayer::onDisable();
    trackState().reset();
}

void Guitar_Play::onDestroy() {
    TrackButtons::leave(*this, MusicBtns);
}

void Guitar_Play::OnMusicBtnClick(engine::Object* isActiveObj) {
    // A press while input is off is dropped before the click sound and before any track changes.
    if (!InputController::canInput()) return;
    InputController::Instance()->DisableInputForDelay(0.5);
    AudioManager::Instance()->PlayButtonClickSound();
    trackState().press(isActiveObj, isMusicEnabled, badTrack_);
}

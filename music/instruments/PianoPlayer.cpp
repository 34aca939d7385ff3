/*
 * Plays the notes, note effects and backing tracks of both pianos. A key raises its clip number on
 * its class-wide event, the subclass's joinKeys routes it to OnBtnPressed, and a coroutine plays
 * the clip on the next frame. Track clicks go through TrackButtons, which works directly on this
 * player's fields, while the music button decides whether a chosen track sounds. Keys are joined
 * only while the panel is enabled; button clicks stay joined from awake to onDestroy.
 */
#include "music/instruments/PianoPlayer.h"

#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/effects/ParticleSpawner.h"
#include "foundation/input/InputController.h"
#include "music/instruments/PianoNotesHandler.h"
#include "music/instruments/Piano_BW_NotesHandler.h"

// Built anew for each call from pointers to the player's own fields, so whatever press or reset
// writes to lastPlayed lands in lastPlayed_Music and outlives the temporary.
TrackButtons PianoPlayer::trackState() {
    return TrackButtons{&trackButtons, &tracks, trackSource.get(), &lastPlayed_Music};
}

void PianoPlayer::awake() {
    TrackButtons::join(*this, trackButtons, [this](engine::Object* off) { OnMusicBtnClick(off); });
    if (engine::Object* music = MusicOnOffBtn.get())
        if (auto* b = music->getComponent<engine::Button>()) {
            // Held as a Ref, since the click can come long after this lookup.
            engine::Ref<engine::Object> off(music->find(TrackButtons::kOffMark));
            b->onClick.join([this, off] { OnSoundON_OFFbtnClick(off.get()); }, this);
        }
}

void PianoPlayer::start() {
    Particle_NoteParent = object()->find(noteParentName());
}

void PianoPlayer::onEnable() {
    // Opens the effect gate afresh, so the first key of a new visit isn't held back by a cooldown
    // from the last one.
    isShowParticles = true;
    joinKeys();
}

// The events are class-wide, so a hidden player that stayed joined would still answer keys.
// isMusicEnabled is not reset here and carries over to the next showing.
void PianoPlayer::onDisable() {
    leaveKeys();
    trackState().reset();
}

void PianoPlayer::onDestroy() {
    TrackButtons::leave(*this, trackButtons);
    if (engine::Object* music = MusicOnOffBtn.get())
        if (auto* b = music->getComponent<engine::Button>()) b->onClick.leaveAll(this);
}

void PianoPlayer::OnBtnPressed(int ClipNum) {
    if (auto clip = instruments::clipAt(keyClips, ClipNum)) {
        ClipToBePlayed = clip;
        startCoroutine(instruments::playOneShotAfter(keySource, clip, 0));
    } else {
        badKey_.error("music room: a key of " + objectName() + " has clip number " +
                      std::to_string(ClipNum) + ", which has no clip");
    }
    // Runs for a bad clip number too: the key is silent but still shows its effect.
    startCoroutine(noteEffect());
}

engine::Co PianoPlayer::noteEffect() {
    if (!isShowParticles) co_return;
    // Closed before the wait, so keys entered meanwhile return at the check above. With entries at
    // 0, 0.2 and 0.35 s, the first and third show an effect and the second shows none.
    isShowParticles = false;
    if (engine::Object* parent = Particle_NoteParent.get()) {
        if (engine::Object* effect = ParticleSpawner::Spawn(kNoteEffect, {}, parent).get()) {
            effect->transform().anchoredPosition = {320, 0};
            effect->transform().localPosition.z = -1;
            effect->setActive(true);
        }
    }
    co_await engine::waitForSeconds(kNoteEffectCooldown);
    isShowParticles = true;
}

void PianoPlayer::OnMusicBtnClick(engine::Object* isActiveObj) {
    // A click while input is blocked is dropped, not queued. An accepted one blocks input for half
    // a second, so a double tap doesn't switch the track on and off again.
    if (!InputController::canInput()) return;
    InputController::Instance()->DisableInputForDelay(0.5);
    AudioManager::Instance()->PlayButtonClickSound();
    trackState().press(isActiveObj, isMusicEnabled, badTrack_);
}

void PianoPlayer::OnSoundON_OFFbtnClick(engine::Object* isActiveObj) {
    if (!InputController::canInput()) return;
    InputController::Instance()->DisableInputForDelay(0.7);
    AudioManager::Instance()->PlayButtonClickSound();
    engine::AudioSource* source = trackSource.get();
    // A visible off mark means the music is off, so this click turns it on. A track chosen while
    // it was off already sits on the source as its clip, and play() starts it now.
    if (isActiveObj && isActiveObj->activeSelf()) {
        isActiveObj->setActive(false);
        if (source) source->play();
        isMusicEnabled = true;
    } else {
        if (isActiveObj) isActiveObj->setActive(true);
        if (source) source->stop();
        isMusicEnabled = false;
    }
}

void Piano_Play::joinKeys() {
    PianoNotesHandler::OnBtnPlay->join([this](int n) { OnBtnPressed(n); }, this);
}
void Piano_Play::leaveKeys() {
    PianoNotesHandler::OnBtnPlay->leaveAll(this);
}

// Same as the colour piano but on the other key class's event, so neither player hears the other's
// keys.
void Piano_BW_Play::joinKeys() {
    Piano_BW_NotesHandler::OnBtnPlay->join([this](int n) { OnBtnPressed(n); }, this);
}
void Piano_BW_Play::leaveKeys() {
    Piano_BW_NotesHandler::OnBtnPlay->leaveAll(this);
}

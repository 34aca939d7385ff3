/*
 * Switches backing tracks by their buttons, with each button's off mark serving as the record of
 * whether its track is on. A click reaches the owner's callback with that mark, and the owner
 * passes it to press, which updates the marks, then the remembered name, then the source. The
 * struct owns nothing: it works through pointers to the panel's fields, and buttons, tracks and
 * lastPlayed must be set before press or reset, while source may be null.
 */
#include "music/instruments/TrackButtons.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"

void TrackButtons::join(engine::Component& owner, std::vector<engine::Ref<engine::Object>>& buttons,
                        const std::function<void(engine::Object*)>& pressed) {
    for (auto& ref : buttons) {
        engine::Object* button = ref.get();
        if (!button) continue;
        if (auto* b = button->getComponent<engine::Button>()) {
            engine::Ref<engine::Object> off(button->find(kOffMark));
            // The owner is the key under which leave later removes the click, so both must be
            // given the same component.
            b->onClick.join([pressed, off] { pressed(off.get()); }, &owner);
        }
    }
}

void TrackButtons::leave(engine::Component& owner,
                         std::vector<engine::Ref<engine::Object>>& buttons) {
    for (auto& ref : buttons)
        if (engine::Object* button = ref.get())
            if (auto* b = button->getComponent<engine::Button>()) b->onClick.leaveAll(&owner);
}

void TrackButtons::showOffMarkOf(const std::string& buttonName) {
    for (auto& ref : *buttons)
        if (engine::Object* button = ref.get(); button && button->name() == buttonName)
            if (engine::Object* off = button->find(kOffMark)) off->setActive(true);
}

void TrackButtons::press(engine::Object* offMark, bool musicEnabled,
                         instruments::OnceLog& badName) {
    if (!offMark || !offMark->parent()) return;
    if (!offMark->activeSelf()) {
        // This track is the one on: off again.
        offMark->setActive(true);
        if (source) source->setClip(nullptr);
        // lastPlayed keeps the name. The next button pressed then shows a mark that is already
        // shown, which changes nothing.
        return;
    }
    offMark->setActive(false);
    const std::string& name = offMark->parent()->name();
    // The name is compared first because switching the same track back on would otherwise restore
    // the mark hidden just above.
    if (!lastPlayed->empty() && *lastPlayed != name) showOffMarkOf(*lastPlayed);
    *lastPlayed = name;
    // One digit is read and counted from 1: "MusicTrack1" gives clip 0, "MusicTrack0" gives -1 and
    // so no clip, and "MusicTrack12" is read as track 1.
    auto number = instruments::digitAt(name, kDigitIndex);
    auto track = number ? instruments::clipAt(*tracks, *number - 1) : nullptr;
    if (!source) return;
    if (!track) {
        badName.error("music room: the track button " + name + " names no backing track");
        source->setClip(nullptr);  // silent rather than the track before
        return;
    }
    // Set even while music is off, so the music button can start this track later.
    source->setClip(track);
    if (musicEnabled) source->play();
}

void TrackButtons::reset() {
    if (source) source->setClip(nullptr);
    // The mark is found by the remembered name, so the name is cleared last.
    if (!lastPlayed->empty()) showOffMarkOf(*lastPlayed);
    lastPlayed->clear();
}

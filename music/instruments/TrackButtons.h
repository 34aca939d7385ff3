#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "music/instruments/InstrumentSupport.h"

namespace engine {
class AudioSource;
class Component;
class Object;
}  // namespace engine

// The backing-track buttons of the piano and guitar panels. Each button carries its track
// number as one digit at index 10 of its name ("MusicTrack1") and a child "img-Off", shown
// while its track is off; one track plays at a time on the track source.
struct TrackButtons {
    static constexpr size_t kDigitIndex = 10;
    static constexpr const char* kOffMark = "img-Off";

    std::vector<engine::Ref<engine::Object>>* buttons = nullptr;
    ClipList* tracks = nullptr;
    engine::AudioSource* source = nullptr;
    // The name of the track button switched on last; empty: none.
    std::string* lastPlayed = nullptr;

    // Each button's click calls `pressed` with the button's off mark.
    static void join(engine::Component& owner, std::vector<engine::Ref<engine::Object>>& buttons,
                     const std::function<void(engine::Object* offMark)>& pressed);
    static void leave(engine::Component& owner, std::vector<engine::Ref<engine::Object>>& buttons);

    // A track button pressed (the caller has passed the input gate): its track off when it is
    // on, else on in place of the one before; it sounds only when `musicEnabled`. A name without
    // a track digit, track 0 or a number past the list keeps the buttons' look but sounds
    // nothing, logged once.
    void press(engine::Object* offMark, bool musicEnabled, instruments::OnceLog& badName);
    // The panel is hidden: the track stops and every button shows its track off.
    void reset();

  private:
    void showOffMarkOf(const std::string& buttonName);
};

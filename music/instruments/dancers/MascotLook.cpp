/*
 * Poses the picture each frame from the name and progress of the animation on track 0. Nothing is
 * carried over between frames: tilt, lift and squash start at rest values and are written in full,
 * so an empty track returns the picture to rest.
 */
#include "music/instruments/dancers/MascotLook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Object.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
bool has(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}
}  // namespace

void MascotLook::lateUpdate() {
    engine::SkeletonAnimation* s = skeleton.get();
    engine::Object* p = picture.get();
    if (!s || !p) return;
    engine::TrackEntry* entry = s->animationState().current(0);
    engine::Transform& t = p->transform();
    float tilt = 0, lift = 0, squash = 1;
    if (entry) {
        const std::string& name = entry->animationName();
        // A length of zero becomes 1 to avoid dividing by zero. At 0.5 s of a 2 s animation the
        // phase is 0.25 and the wave 1, so a dance loop tilts 8 and lifts 14.
        const double length = entry->animation().length > 0 ? entry->animation().length : 1;
        const float phase = static_cast<float>(std::min(entry->animationTime() / length, 1.0));
        const float wave = std::sin(kTwoPi * phase);
        // The first match wins: "Skateboard_Loop" moves as a loop.
        if (has(name, "Loop") || has(name, "Juggling") || has(name, "Dance_Step")) {
            tilt = 8 * wave;
            lift = 14 * std::fabs(wave);
        } else if (has(name, "Pose") || has(name, "Reverse")) {
            squash = 1 + 0.06f * wave;
        } else if (has(name, "Pointing")) {
            // Half a wave: the lean peaks at -10 midway and is back at 0 by the end.
            tilt = -10 * std::sin(kTwoPi * phase / 2);
        } else if (has(name, "Entry") || has(name, "Saying") || has(name, "Smile")) {
            lift = 20 * std::sin(kTwoPi * phase / 2);
        } else if (has(name, "Confetti") || has(name, "Skateboard")) {
            tilt = 5 * wave;
        } else {
            squash = 1 + 0.02f * wave;  // breathing
        }
    }
    t.localEulerAngles.z = tilt;
    t.anchoredPosition.y = lift;
    t.localScale = {1, squash, 1};
}

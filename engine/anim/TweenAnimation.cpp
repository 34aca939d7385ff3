/*
 * Plays one tween described by text fields for property, end value and easing. awake() records the
 * object's scale, anchored position and z rotation, and restart() puts the chosen property back to
 * its recorded value before building a new tween, so replays begin from the same place. start()
 * goes through restart() when autoPlay is set, and restartById() does so for matching components
 * on an object. The tween is held by a handle that can read null once it has ended, hence the
 * checks on get().
 */
#include "engine/anim/TweenAnimation.h"

#include <array>
#include <utility>

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

// Names match exactly, including case. The array size must grow with the rows: too many rows do
// not compile, and too few leave entries with an empty name.
constexpr std::array<std::pair<std::string_view, Ease>, 23> kEases{{
    {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
    {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
    {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
    {"OutBounce", Ease::OutBounce},
}};

// Keep in step with the branches in restart() and the prefixes in putStart(); a name added only
// here passes knownProperty() but cannot be tweened.
constexpr std::array<std::string_view, 7> kProperties{
    "scale", "scaleX", "scaleY", "anchorPos", "anchorPosX", "anchorPosY", "rotate"};

}  // namespace

bool TweenAnimation::knownProperty(std::string_view p) {
    for (auto k : kProperties)
        if (k == p) return true;
    return false;
}

// An empty name selects the default easing and succeeds. An unknown name returns false and leaves
// `out` unchanged.
bool TweenAnimation::parseEase(std::string_view name, Ease& out) {
    if (name.empty()) {
        out = kDefaultEase;
        return true;
    }
    for (auto [n, e] : kEases)
        if (n == name) {
            out = e;
            return true;
        }
    return false;
}

void TweenAnimation::awake() {
    Transform& t = object()->transform();
    startScale_ = t.localScale;
    startAnchor_ = t.anchoredPosition;
    startRotation_ = t.localEulerAngles.z;
}

void TweenAnimation::start() {
    if (autoPlay) restart();
}

void TweenAnimation::onDestroy() {
    // Killed without completing, so the property stays where it is and the tween does not jump to
    // its end.
    if (Tween* t = tween_.get()) t->kill();
}

bool TweenAnimation::isPlaying() const {
    Tween* t = tween_.get();
    return t && t->isPlaying();
}

void TweenAnimation::putStart() {
    Transform& t = object()->transform();
    // Tests for a prefix, so scaleX and scaleY also restore the whole scale, and anchorPosX
    // restores both coordinates.
    if (property.rfind("scale", 0) == 0)
        t.localScale = startScale_;
    else if (property.rfind("anchorPos", 0) == 0)
        t.anchoredPosition = startAnchor_;
    else if (property == "rotate")
        t.localEulerAngles.z = startRotation_;
}

void TweenAnimation::restart() {
    // The old tween goes first, so two tweens never drive the property together and a failed
    // restart leaves none playing.
    if (Tween* t = tween_.get()) t->kill();
    tween_.reset();
    Ease curve = kDefaultEase;
    // Checked before putStart(), so an unknown easing leaves the object where it stands. A bad
    // property or end value is noticed only later, after the reset.
    if (!parseEase(ease, curve)) {
        Log::error("TweenAnimation on " + objectName() + ": unknown easing \"" + ease + "\"");
        return;
    }
    putStart();
    Object& o = *object();
    Tween* made = nullptr;
    if (property == "scale" || property == "anchorPos") {
        auto v = parse::toVec3(end);
        auto v2 = parse::toVec2(end);
        if (property == "scale") {
            // A three-part value is tried first, and a single number is the fallback for a uniform
            // scale. anchorPos has no such fallback and needs two numbers.
            if (v)
                made = &doScale(o, *v, duration);
            else if (auto f = parse::toFloat(end))
                made = &doScale(o, *f, duration);
        } else if (v2) {
            made = &doAnchorPos(o, *v2, duration);
        }
    } else if (auto f = parse::toFloat(end)) {
        if (property == "scaleX")
            made = &doScaleX(o, *f, duration);
        else if (property == "scaleY")
            made = &doScaleY(o, *f, duration);
        else if (property == "anchorPosX")
            made = &doAnchorPosX(o, *f, duration);
        else if (property == "anchorPosY")
            made = &doAnchorPosY(o, *f, duration);
        else if (property == "rotate")
            made = &doLocalRotate(o, *f, duration);
    }
    // Covers both an unknown property and an end value that does not parse.
    if (!made) {
        Log::error("TweenAnimation on " + objectName() + ": cannot tween \"" + property +
                   "\" to \"" + end + "\"");
        return;
    }
    // Setting these after creation is in time, because a tween first plays on the frame after it
    // was made.
    made->setDelay(delay).setEase(curve).setId(TweenId(id));
    tween_ = made;
}

// Counts the matches, including one whose restart() only logged an error.
int TweenAnimation::restartById(Object& object, std::string_view wanted) {
    int n = 0;
    for (TweenAnimation* a : object.getComponents<TweenAnimation>())
        if (a->id == wanted) {
            a->restart();
            ++n;
        }
    return n;
}

}  // namespace engine

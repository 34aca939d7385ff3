/*
 * Turns touches and key presses on a row of stars into a lit count and a delayed report. Stars
 * pass the object entered to pointerOver, which reads the count from its name and lights the row;
 * a lift or a key press goes through release, which starts the delay. Lighting raises onStarsLit
 * at once, while the class-wide OnClickEvent follows only when the delay runs out undisturbed.
 */
#include "outreach/rating/StarForRateUs.h"

#include <charconv>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "outreach/rating/RatingStar.h"

namespace {

constexpr int kStars = 5;
constexpr const char* kReport = "CallOnClickAfterDelay";

}  // namespace

int StarForRateUs::countOf(std::string_view name) {
    // "star_3": the piece after the first "_"; any other name is read whole.
    if (name.find("star_") != std::string_view::npos) {
        // For "star_3" this leaves "3". The next cut drops a further suffix, so "star_4_big" gives
        // "4".
        name.remove_prefix(name.find('_') + 1);
        name = name.substr(0, name.find('_'));
    }
    int count = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), count);
    // The whole piece must be a number from 0 to 5: "3a" stops early, "6" is out of range and
    // "star_" leaves nothing to read, so all three give -1.
    if (error != std::errc() || end != name.data() + name.size() || count < 0 || count > kStars)
        return -1;
    return count;
}

// A creation step of its own: the base one would rename the container, whose name is part of
// the paths that scripts tap.
void StarForRateUs::serviceAwake() {
    // Bound under the same name that release() and pointerOver() use to start and cancel the
    // report.
    bindMethod(kReport, [this] { CallOnClickAfterDelay(); });
    if (!starContainer) starContainer = engine::Ref<engine::Object>(object());
    engine::Object* stars = starContainer.get();
    for (int i = 0; i < kStars && i < stars->childCount(); ++i) {
        engine::Object* star = stars->child(i);
        star->addComponent<RatingStar>()->row = engine::Ref<StarForRateUs>(this);
        for (engine::Object* c : star->children())
            if (auto* key = c->getComponent<engine::Button>()) {
                // The click handler keeps a Ref to the star instead of the raw loop pointer and
                // looks it up again at each press.
                engine::Ref<engine::Object> s(star);
                key->onClick.join([this, s] { pickByKey(s.get()); }, this);
            }
    }
    // Puts out images that the template left lit. The count is already 0, so no event is raised.
    light(0);
}

void StarForRateUs::onDestroy() {
    if (engine::Object* stars = starContainer.get())
        for (engine::Object* star : stars->children())
            for (engine::Object* c : star->children())
                if (auto* key = c->getComponent<engine::Button>()) key->onClick.leaveAll(this);
}

void StarForRateUs::onPointerDown(engine::PointerEventData&) {
    isdown = true;
}

void StarForRateUs::onPointerUp(engine::PointerEventData&) {
    // A lift counts only once the row has been pressed or entered.
    if (isdown) release();
}

void StarForRateUs::onPointerEnter(engine::PointerEventData&) {
    // Entering the row itself (between the stars) gives no count.
    isdown = true;
}

void StarForRateUs::pointerOver(engine::Object* over) {
    isdown = true;
    const int count = over ? countOf(over->name()) : -1;
    // An object without a valid count changes nothing: the lights stay, and a report already
    // waiting still goes out.
    if (count < 0) return;
    cancelInvoke(kReport);
    light(count);
}

void StarForRateUs::pickByKey(engine::Object* star) {
    pointerOver(star);
    release();
}

void StarForRateUs::release() {
    // Cancelling first restarts the wait, so lifts at 0 s and 1.5 s give one report, at 3.5 s.
    cancelInvoke(kReport);
    invoke(kReport, kReportDelay);
}

void StarForRateUs::CallOnClickAfterDelay() {
    cancelInvoke(kReport);
    OnClickEvent->raise(curr_Star);
}

void StarForRateUs::light(int count) {
    // Compared before curr_Star is overwritten. The event comes last, so listeners find both the
    // count and the images up to date; a count of 3 lights children 0, 1 and 2.
    const bool changed = count != curr_Star;
    curr_Star = count;
    if (engine::Object* stars = starContainer.get())
        for (int i = 0; i < kStars && i < stars->childCount(); ++i)
            if (engine::Object* lit = stars->child(i)->child(0)) lit->setActive(i < count);
    if (changed) onStarsLit.raise(count);
}

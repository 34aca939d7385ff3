/*
 * Writes the pose of the animation on track 0 onto the objects below this one. Each frame
 * lateUpdate() groups the keys by part, looks the part up by name and samples every property
 * separately at the entry's animation time. A property without keys on a part is not written, so
 * other code may set it.
 */
#include "engine/anim/SkeletonPose.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

using Key = SkeletonData::Key;

float blend(float a, float b, float f) {
    return lerp(a, b, f);
}
Vec2 blend(Vec2 a, Vec2 b, float f) {
    return lerp(a, b, f);
}
Color blend(Color a, Color b, float f) {
    return {lerp(a.r, b.r, f), lerp(a.g, b.g, f), lerp(a.b, b.b, f), lerp(a.a, b.a, f)};
}

// The value of one keyed property at `time`: linear between the keys around it, held outside.
template <class T, class Get>
std::optional<T> sample(const std::vector<const Key*>& keys, double time, Get get) {
    // Needs keys in ascending time, because the search stops at the first one past `time`. Keys
    // without this property are skipped, so a rot-only key does not bend the line between two pos
    // keys.
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key* k : keys) {
        if (!get(*k)) continue;
        if (k->time <= time) {
            before = k;
        } else {
            after = k;
            break;
        }
    }
    if (!before && !after) return std::nullopt;
    if (!after) return *get(*before);
    if (!before) return *get(*after);
    const double span = after->time - before->time;
    // With rot 0 at 0.4 and rot 20 at 0.8, time 0.5 gives 0.1 / 0.4 = 0.25, hence 5 degrees.
    const float f = span > 0 ? static_cast<float>((time - before->time) / span) : 1.0f;
    return blend(*get(*before), *get(*after), f);
}

// A keyed sprite at `time`: the last one keyed at or before it, else the first one.
const std::string* heldSprite(const std::vector<const Key*>& keys, double time) {
    const std::string* held = nullptr;
    for (const Key* k : keys) {
        if (!k->sprite) continue;
        // With sprite A at 0.5 and B at 1.0, time 0.2 takes A early because nothing is held yet,
        // 0.7 stops before B and keeps A, and 1.0 takes B.
        if (k->time > time && held) break;
        held = &*k->sprite;
        if (k->time > time) break;
    }
    return held;
}

}  // namespace

void SkeletonPose::awake() {
    if (!skeleton.get())
        skeleton = Ref<SkeletonAnimation>(object()->getComponent<SkeletonAnimation>());
}

void SkeletonPose::lateUpdate() {
    SkeletonAnimation* s = skeleton.get();
    TrackEntry* entry = s ? s->animationState().current(0) : nullptr;
    // Without an entry or keys nothing is written, so the parts keep their last pose.
    if (!entry || entry->animation().keys.empty()) return;
    const double time = entry->animationTime();
    // Holds pointers into the animation's own keys, valid for this call. Adding them in list order
    // keeps each part's keys sorted by time.
    std::map<std::string, std::vector<const Key*>> parts;
    for (const Key& k : entry->animation().keys) parts[k.part].push_back(&k);
    for (const auto& [name, keys] : parts) {
        Object* part = object()->find(name);
        if (!part) continue;
        Transform& t = part->transform();
        if (auto pos = sample<Vec2>(keys, time, [](const Key& k) { return k.pos; }))
            t.anchoredPosition = *pos;
        if (auto rot = sample<float>(keys, time, [](const Key& k) { return k.rot; }))
            t.localEulerAngles.z = *rot;
        if (auto scale = sample<float>(keys, time, [](const Key& k) { return k.scale; }))
            t.localScale = {*scale, *scale, *scale};
        if (auto color = sample<Color>(keys, time, [](const Key& k) { return k.color; }))
            if (auto* g = part->getComponent<Graphic>()) g->color = *color;
        if (const std::string* sprite = heldSprite(keys, time)) {
            auto* image = part->getComponent<Image>();
            // The comparison keeps a loaded sprite from being dropped every frame; it is cleared
            // only when the path changes, since it belongs to the old path.
            if (image && image->spritePath != *sprite) {
                image->spritePath = *sprite;
                image->sprite = nullptr;
            }
        }
    }
}

}  // namespace engine

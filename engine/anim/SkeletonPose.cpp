#include "engine/anim/SkeletonPose.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

using Key = SkeletonData::Key;

// The value of one keyed property at `time`: linear between the keys around it, held outside.
template <class T, class Get>
std::optional<T> sample(const std::vector<const Key*>& keys, double time, Get get) {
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
    const float f = span > 0 ? static_cast<float>((time - before->time) / span) : 1.0f;
    return *get(*before) + (*get(*after) - *get(*before)) * f;
}

}  // namespace

void SkeletonPose::awake() {
    if (!skeleton.get())
        skeleton = Ref<SkeletonAnimation>(object()->getComponent<SkeletonAnimation>());
}

void SkeletonPose::lateUpdate() {
    SkeletonAnimation* s = skeleton.get();
    TrackEntry* entry = s ? s->animationState().current(0) : nullptr;
    if (!entry || entry->animation().keys.empty()) return;
    const double time = entry->animationTime();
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
    }
}

}  // namespace engine

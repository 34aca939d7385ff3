/*
 * Builds keyed curves from text or from two points and samples them with cubic Hermite pieces.
 * Parsing takes two passes: the first reads and checks the keys, the second fills in the slopes
 * left out, which needs the neighbours on both sides. Sampling relies on keys in rising time,
 * which parsing enforces and the other ways of building a curve leave to the caller.
 */
#include "engine/anim/AnimationCurve.h"

#include <cmath>
#include <optional>

#include "engine/core/ComponentRegistry.h"

namespace engine {

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Two keys at one time would divide by zero, so the slope falls back to 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Result<AnimationCurve> AnimationCurve::parse(std::string_view text) {
    struct Read {
        Key key;
        std::optional<float> in, out;
    };
    std::vector<Read> read;
    for (const std::string& part : parse::splitList(text, ';')) {
        std::vector<std::string> f = parse::splitList(part, ':');
        if (f.size() < 2 || f.size() > 4)
            return Error{"a curve key is TIME:VALUE[:IN[:OUT]], not '" + part + "'"};
        Read r;
        std::vector<float> v;
        for (const std::string& s : f) {
            auto x = parse::toFloat(s);
            if (!x) return Error{"a curve key is TIME:VALUE[:IN[:OUT]], not '" + part + "'"};
            v.push_back(*x);
        }
        r.key.time = v[0];
        r.key.value = v[1];
        if (v.size() > 2) r.in = v[2];
        if (v.size() > 3)
            r.out = v[3];
        else if (v.size() > 2)
            r.out = v[2];
        // Equal times are refused too: slopeTo divides by the gap between neighbouring keys.
        if (!read.empty() && r.key.time <= read.back().key.time)
            return Error{"curve keys must rise in time: '" + std::string(text) + "'"};
        read.push_back(r);
    }
    std::vector<Key> keys;
    for (size_t i = 0; i < read.size(); ++i) {
        Key k = read[i].key;
        auto slopeTo = [&](size_t j) {
            const Key& o = read[j].key;
            return (o.value - k.value) / (o.time - k.time);
        };
        // For 0:0;2:4;3:4 the middle key gets in slope (0-4)/(0-2) = 2 and out slope 0; an end key
        // borrows the slope to its one neighbour, and a lone key gets 0.
        k.inTangent = read[i].in
                          ? *read[i].in
                          : (i > 0 ? slopeTo(i - 1) : (i + 1 < read.size() ? slopeTo(i + 1) : 0));
        k.outTangent =
            read[i].out ? *read[i].out : (i + 1 < read.size() ? slopeTo(i + 1) : k.inTangent);
        keys.push_back(k);
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    size_t i = 1;
    while (keys_[i].time < time) ++i;
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    // Slopes are per unit of time while t runs from 0 to 1, so they are scaled by span.
    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent +
           (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.inTangent;
}

int roundHalfToEven(float value) {
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace engine

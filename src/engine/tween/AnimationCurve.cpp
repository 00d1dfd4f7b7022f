/*
 * Keeps keyframes sorted by time and blends between the two that surround the requested time.
 * Evaluate finds them by binary search and so relies on the order AddKey maintains; the
 * constructor adds through AddKey too, so its list may come in any order.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys, Mode mode) : _mode(mode) {
    _keys.reserve(keys.size());
    for (const Keyframe& k : keys) AddKey(k);
}

void AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.Time,
                               [](float t, const Keyframe& k) { return t < k.Time; });
    _keys.insert(at, key);
}

void AnimationCurve::AssignFrom(const AnimationCurve& other) {
    _keys.assign(other._keys.begin(), other._keys.end());
    _mode = other._mode;
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (!(time > _keys.front().Time)) return _keys.front().Value;  // also NaN
    if (time >= _keys.back().Time) return _keys.back().Value;
    // First key after `time`; the one before it starts the segment.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.Time; });
    // The early returns leave `time` strictly between the first and last key, so `next` is neither
    // begin nor end.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.Time - a.Time;
    float u = (time - a.Time) / span;  // span > 0: equal times never bracket `time`
    if (_mode == Mode::Linear) return a.Value + (b.Value - a.Value) * u;
    float u2 = u * u, u3 = u2 * u;
    // Tangents are scaled by span because they are slopes per unit of time while u runs 0 to 1.
    // From value 0 to 1 with flat tangents, u = 0.25 gives 0.15625.
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * a.Value + h10 * span * a.OutTangent + h01 * b.Value + h11 * span * b.InTangent;
}

}  // namespace Engine

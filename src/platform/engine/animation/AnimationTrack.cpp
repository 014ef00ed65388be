#include "platform/engine/animation/AnimationTrack.h"

#include <algorithm>

namespace lexora {
template <class T>
void AnimationTrack<T>::Sort() {
    // Stable: two keys at one time make a jump, in the order they were written.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

template <class T>
T AnimationTrack<T>::Evaluate(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; the one before it starts the segment.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const auto prev = next - 1;
    const float span = next->time - prev->time;
    return span > 0 ? Lerp(prev->value, next->value, (time - prev->time) / span) : next->value;
}

template class AnimationTrack<float>;
template class AnimationTrack<Vector2>;
template class AnimationTrack<Vector3>;

}  // namespace lexora

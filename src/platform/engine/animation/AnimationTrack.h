// One animated property of a clip: keyframes (time in seconds -> value), linear between keys,
// held at the first key before it and at the last key after it. Authored in the scene as a list
// of {"time": 0.2, "value": ...}.
#pragma once

#include <vector>

#include "platform/engine/core/Archive.h"
#include "platform/engine/core/Math.h"

namespace lexora {

// T is float, Vector2 or Vector3.
template <class T>
class AnimationTrack {
  public:
    struct Key {
        float time = 0;
        T value{};
        void Fields(Archive& ar) {
            Field(ar, "time", time);
            Field(ar, "value", value);
        }
    };

    // Keys in the scene's order; Sort() puts them in time order.
    std::vector<Key> keys;

    bool Empty() const { return keys.empty(); }
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
    void Sort();
    // The value at `time`; keys must be sorted and the track not empty.
    T Evaluate(float time) const;
};

extern template class AnimationTrack<float>;
extern template class AnimationTrack<Vector2>;
extern template class AnimationTrack<Vector3>;

}  // namespace lexora

// A keyframed clip for the animator: tracks of anchored position, local scale and rotation, a
// duration in seconds, and whether it loops. An empty track leaves its property alone.
#pragma once

#include "platform/engine/animation/AnimationTrack.h"

namespace lexora {

class Element;

class AnimationClip {
  public:
    float duration = 0;  // seconds; 0 = up to the last key of any track
    bool loop = false;
    AnimationTrack<Vector2> anchoredPosition;
    AnimationTrack<Vector3> localScale;
    AnimationTrack<float> rotation;  // degrees about z

    // Puts the keys in time order; needed before Sample after the keys change.
    void Prepare();
    // The clip's length: its duration, or its last key when it has none.
    float Length() const;
    // Poses `element` as the clip has it at `time` (already wrapped or clamped by the caller).
    void Sample(float time, Element& element) const;

    void Fields(Archive& ar) {
        Field(ar, "duration", duration);
        Field(ar, "loop", loop);
        Field(ar, "anchoredPosition", anchoredPosition.keys);
        Field(ar, "localScale", localScale.keys);
        Field(ar, "rotation", rotation.keys);
    }
};

}  // namespace lexora

/*
 * Applies keyframe tracks to an element; Prepare must sort the keys first, because Length and
 * Sample rely on their time order.
 */
#include "platform/engine/animation/AnimationClip.h"

#include <algorithm>

#include "platform/engine/core/Element.h"

namespace lexora {
void AnimationClip::Prepare() {
    anchoredPosition.Sort();
    localScale.Sort();
    rotation.Sort();
}

float AnimationClip::Length() const {
    if (duration > 0) return duration;
    return std::max({anchoredPosition.EndTime(), localScale.EndTime(), rotation.EndTime()});
}

// The Empty checks are required: Evaluate reads the first key without testing that there is one.
void AnimationClip::Sample(float time, Element& element) const {
    if (!anchoredPosition.Empty()) element.SetAnchoredPosition(anchoredPosition.Evaluate(time));
    if (!localScale.Empty()) element.SetLocalScale(localScale.Evaluate(time));
    if (!rotation.Empty()) element.SetRotation(rotation.Evaluate(time));
}

}  // namespace lexora

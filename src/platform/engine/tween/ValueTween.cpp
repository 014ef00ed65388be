/*
 * Animates one property through a getter and a setter: the start value is read once as the step
 * begins, unless one was given, and each Run adds to the elapsed time and writes the eased value
 * until the duration is reached.
 */
#include "platform/engine/tween/ValueTween.h"

#include <algorithm>

#include "platform/engine/tween/TweenRunner.h"

namespace lexora {
template <class T>
ValueTween<T>::ValueTween(TweenRunner& runner, TweenLink target, TweenProperty property, Getter get,
                          Setter set, T to, float duration)
    : TweenStep(std::move(target)),
      runner(&runner),
      property(property),
      get(std::move(get)),
      set(std::move(set)),
      to(to),
      duration(duration > 0 ? duration : 0) {}

template <class T>
ValueTween<T>& ValueTween<T>::KillOthers() {
    runner->KillWhere(
        [this](const TweenStep& other) { return &other != this && SameTargetAs(other); });
    return *this;
}

template <class T>
bool ValueTween<T>::SameTargetAs(const TweenStep& other) const {
    // The cast gives null for sequences, delayed calls and tweens of another value type, so those
    // never match.
    const auto* o = dynamic_cast<const ValueTween<T>*>(&other);
    return o && o->property == property && o->Target().ElementOf() == Target().ElementOf() &&
           o->Target().ComponentOf() == Target().ComponentOf();
}

template <class T>
void ValueTween<T>::Begin() {
    if (!hasFrom) from = get();
}

namespace {
bool IsMotion(TweenProperty p) {
    return p != TweenProperty::CanvasGroupAlpha && p != TweenProperty::GraphicColor;
}
}  // namespace

template <class T>
std::optional<float> ValueTween<T>::Run(float deltaTime) {
    elapsed += deltaTime;
    if (runner->MotionReduced() && IsMotion(property)) {
        set(to);  // there at once, and held there: nothing else moves it meanwhile
        if (elapsed + kTweenTimeEpsilon >= duration) return std::max(0.0f, elapsed - duration);
        return std::nullopt;
    }
    // Tested before the division below, so a zero duration finishes here and never divides by
    // zero.
    if (elapsed + kTweenTimeEpsilon >= duration) {
        // The end value exactly, whatever the easing does near 1.
        set(to);
        // With a duration of 0.3 and 0.35 elapsed, 0.05 is handed back; the clamp covers finishing
        // a hair early within the epsilon.
        return std::max(0.0f, elapsed - duration);
    }
    set(Lerp(from, to, Evaluate(ease, elapsed / duration)));
    return std::nullopt;
}

template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;

}  // namespace lexora

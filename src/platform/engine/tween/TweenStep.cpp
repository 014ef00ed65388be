/*
 * Drives a step through its delay, on-start, Begin, Run and on-complete, and looks for a kill or a
 * dead link after on-start and again after Run, since both can call outside code that ends the
 * step.
 */
#include "platform/engine/tween/TweenStep.h"

namespace lexora {

std::optional<float> TweenStep::Advance(float deltaTime) {
    if (IsDone()) return deltaTime;
    // A dead target ends the step with no callback: whatever it would call may be gone too.
    if (!LinksAlive()) {
        done = true;
        return deltaTime;
    }
    if (!begun) {
        waited += deltaTime;
        if (waited + kTweenTimeEpsilon < delay) return std::nullopt;
        // Time beyond the delay goes into the run, so no frame time is lost: with a delay of 0.5
        // and 0.48 waited, a frame of 0.1 runs the step for 0.08.
        deltaTime = waited > delay ? waited - delay : 0;
        begun = true;
        if (onStart) onStart();
        if (killed || !LinksAlive()) {
            done = true;
            return deltaTime;
        }
        Begin();
    }
    const std::optional<float> left = Run(deltaTime);
    if (killed || !LinksAlive()) {
        done = true;
        return left.value_or(deltaTime);
    }
    if (!left) return std::nullopt;
    done = true;
    if (onComplete) onComplete();
    return left;
}

bool TweenStep::Touches(const Element& element) const {
    return target.ElementOf() == &element || extra.ElementOf() == &element;
}

bool TweenStep::Touches(const Component& component) const {
    return target.ComponentOf() == &component || extra.ComponentOf() == &component;
}

void TweenStep::KillWhere(const std::function<bool(const TweenStep&)>& match) {
    if (match(*this)) Kill();
}

}  // namespace lexora

#include "platform/engine/tween/DelayedCall.h"

#include <algorithm>

namespace lexora {

DelayedCall::DelayedCall(TweenLink owner, float seconds, std::function<void()> call)
    : TweenStep(std::move(owner)), wait(seconds > 0 ? seconds : 0), call(std::move(call)) {}

std::optional<float> DelayedCall::Run(float deltaTime) {
    elapsed += deltaTime;
    if (elapsed + kTweenTimeEpsilon < wait) return std::nullopt;
    if (call) call();
    return std::max(0.0f, elapsed - wait);
}

}  // namespace lexora

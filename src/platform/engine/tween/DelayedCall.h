// Waits a number of game seconds, then calls a function once. Inside a sequence it also serves
// as an interval (no function) and as a callback step (no wait).
#pragma once

#include <functional>

#include "platform/engine/tween/TweenStep.h"

namespace lexora {

class DelayedCall final : public TweenStep {
  public:
    DelayedCall(TweenLink owner, float seconds, std::function<void()> call);

    // Also ends silently when this component (or element) dies.
    DelayedCall& BindTo(Component& owner) {
        AddLink(TweenLink(owner));
        return *this;
    }
    DelayedCall& BindTo(Element& owner) {
        AddLink(TweenLink(owner));
        return *this;
    }

  protected:
    std::optional<float> Run(float deltaTime) override;

  private:
    float wait;
    float elapsed = 0;
    std::function<void()> call;
};

}  // namespace lexora

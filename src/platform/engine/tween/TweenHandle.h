// A handle to a tween, sequence or delayed call that may be kept past the frame it was made in:
// it never dangles, and says whether the step is still to run.
#pragma once

#include <memory>

#include "platform/engine/tween/TweenStep.h"

namespace lexora {

class TweenHandle {
  public:
    TweenHandle() = default;
    // Implicit, so a builder chain can end in a handle.
    TweenHandle(TweenStep& step) : step(step.weak_from_this()) {}  // NOLINT

    // Waiting for its delay or running.
    bool IsActive() const {
        const auto s = step.lock();
        return s && !s->IsDone();
    }
    // Ends it silently; nothing happens if it is over already.
    void Kill() {
        if (const auto s = step.lock()) s->Kill();
    }

  private:
    std::weak_ptr<TweenStep> step;
};

}  // namespace lexora

#include "AlphaPulse.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/tween/TweenRunner.h"

namespace lexora {

void AlphaPulse::FadeTo(float alpha) {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group || period <= 0) return;
    // Bound to this component too: if either dies, the tween ends without calling back.
    Tweens(GetEngine())
        .Fade(*group, alpha, period / 2)
        .SetEase(Ease::InOutQuad)
        .BindTo(*this)
        .OnComplete([this, alpha] { FadeTo(alpha == minAlpha ? maxAlpha : minAlpha); });
}

}  // namespace lexora

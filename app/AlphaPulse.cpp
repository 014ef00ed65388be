#include "AlphaPulse.h"

#include <cmath>

#include "platform/engine/Element.h"

namespace lexora {

void AlphaPulse::Update(float deltaTime) {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group || period <= 0) return;
    phase = std::fmod(phase + deltaTime / period, 1.0f);
    const float wave = 0.5f + 0.5f * std::cos(phase * 2 * 3.14159265f);
    group->alpha = Lerp(minAlpha, maxAlpha, wave);
}

}  // namespace lexora

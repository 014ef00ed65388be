// How far apart two colours read: relative luminance and the contrast ratio of the web's
// accessibility guidelines (1:1 for the same colour, 21:1 for black on white). Texts that must be
// read aim for 4.5:1 against what is behind them.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Math.h"

namespace lexora {

inline float RelativeLuminance(Color c) {
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

inline float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// `top` drawn at its own alpha over an opaque `below`.
inline Color Over(Color top, Color below) {
    return {Lerp(below.r, top.r, top.a), Lerp(below.g, top.g, top.a), Lerp(below.b, top.b, top.a),
            1};
}

}  // namespace lexora

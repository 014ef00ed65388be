// Easing curves: pure functions of normalised time t in [0, 1] that return the eased progress
// (back easings overshoot below 0 or above 1 on purpose). One family per namespace, each "In"
// derived from its "Out"; one enum and one table select them, so the scene's easing names are
// mapped in one place.
#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/core/EnumNames.h"

namespace lexora {

using EaseFunction = float (*)(float t);

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

template <>
struct EnumNames<Ease> {
    static constexpr EnumName<Ease> kNames[] = {
        {Ease::Linear, "Linear"},          {Ease::InQuad, "InQuad"},
        {Ease::OutQuad, "OutQuad"},        {Ease::InOutQuad, "InOutQuad"},
        {Ease::InExpo, "InExpo"},          {Ease::OutExpo, "OutExpo"},
        {Ease::InOutExpo, "InOutExpo"},    {Ease::InBack, "InBack"},
        {Ease::OutBack, "OutBack"},        {Ease::InOutBack, "InOutBack"},
        {Ease::InBounce, "InBounce"},      {Ease::OutBounce, "OutBounce"},
        {Ease::InOutBounce, "InOutBounce"}};
};

// What a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace easing {

float Linear(float t);

namespace quad {
float Out(float t);
float In(float t);
float InOut(float t);
}  // namespace quad

namespace expo {
float Out(float t);
float In(float t);
float InOut(float t);
}  // namespace expo

namespace back {
inline constexpr float kOvershoot = 1.70158f;
float Out(float t);
float In(float t);
float InOut(float t);  // a larger overshoot (kOvershoot * 1.525), as the classic curve has
}  // namespace back

namespace bounce {
float Out(float t);
float In(float t);
float InOut(float t);
}  // namespace bounce

}  // namespace easing

// The function for an easing; never null.
EaseFunction EaseFunctionOf(Ease ease);
// Applies an easing to t.
inline float Evaluate(Ease ease, float t) {
    return EaseFunctionOf(ease)(t);
}
// The scene's name of an easing ("Linear", "OutQuad", "InOutBounce" ...).
std::string_view EaseName(Ease ease);
// The easing with that exact name, or none.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace lexora

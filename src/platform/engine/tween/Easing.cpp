#include "platform/engine/tween/Easing.h"

#include <array>
#include <cmath>

namespace lexora {
namespace easing {
namespace {

// The mirror of an "Out" curve is its "In"; the two halves of "InOut" are both, squeezed.
template <EaseFunction out>
float InFromOut(float t) {
    return 1 - out(1 - t);
}
template <EaseFunction in, EaseFunction out>
float InOutFrom(float t) {
    return t < 0.5f ? in(2 * t) / 2 : (1 + out(2 * t - 1)) / 2;
}

}  // namespace

float Linear(float t) {
    return t;
}

namespace quad {
float Out(float t) {
    return t * (2 - t);
}
float In(float t) {
    return InFromOut<Out>(t);
}
float InOut(float t) {
    return InOutFrom<In, Out>(t);
}
}  // namespace quad

namespace expo {
// Exactly 0 and 1 at the ends: the bare exponential never gets there.
float Out(float t) {
    return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
}
float In(float t) {
    return t <= 0 ? 0 : InFromOut<Out>(t);
}
float InOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return InOutFrom<In, Out>(t);
}
}  // namespace expo

namespace back {
namespace {
float OutWith(float t, float s) {
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}
float InWith(float t, float s) {
    return 1 - OutWith(1 - t, s);
}
}  // namespace
float Out(float t) {
    return OutWith(t, kOvershoot);
}
float In(float t) {
    return InWith(t, kOvershoot);
}
float InOut(float t) {
    constexpr float s = kOvershoot * 1.525f;
    return t < 0.5f ? InWith(2 * t, s) / 2 : (1 + OutWith(2 * t - 1, s)) / 2;
}
}  // namespace back

namespace bounce {
float Out(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float In(float t) {
    return InFromOut<Out>(t);
}
float InOut(float t) {
    return InOutFrom<In, Out>(t);
}
}  // namespace bounce

}  // namespace easing

namespace {

struct EaseEntry {
    Ease ease;
    EaseFunction function;
};

// Indexed by the enum's value.
constexpr std::array<EaseEntry, 13> kEases{{
    {Ease::Linear, easing::Linear},
    {Ease::InQuad, easing::quad::In},
    {Ease::OutQuad, easing::quad::Out},
    {Ease::InOutQuad, easing::quad::InOut},
    {Ease::InExpo, easing::expo::In},
    {Ease::OutExpo, easing::expo::Out},
    {Ease::InOutExpo, easing::expo::InOut},
    {Ease::InBack, easing::back::In},
    {Ease::OutBack, easing::back::Out},
    {Ease::InOutBack, easing::back::InOut},
    {Ease::InBounce, easing::bounce::In},
    {Ease::OutBounce, easing::bounce::Out},
    {Ease::InOutBounce, easing::bounce::InOut},
}};

constexpr bool TableMatchesEnum() {
    for (size_t i = 0; i < kEases.size(); ++i)
        if (static_cast<size_t>(kEases[i].ease) != i) return false;
    return true;
}
static_assert(TableMatchesEnum(), "the easing table must list the enum in order");

const EaseEntry& EntryOf(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < kEases.size() ? kEases[i] : kEases[static_cast<size_t>(kDefaultEase)];
}

}  // namespace

EaseFunction EaseFunctionOf(Ease ease) {
    return EntryOf(ease).function;
}

std::string_view EaseName(Ease ease) {
    return NameOf(EntryOf(ease).ease);
}

std::optional<Ease> EaseFromName(std::string_view name) {
    return EnumFromName<Ease>(name);
}

}  // namespace lexora

/*
 * Compares the engine's easing curves, evaluated in float, with separately written double formulas
 * at ten points from 0 to 1. One table pairs each tested Ease with its reference function, and the
 * tests walk it for both the values and the scene names, so an entry added there is covered by
 * both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/tween/Easing.h"

namespace lexora {
namespace {

// The classic formulas in their (t, b, c, d) form, written out independently of the engine's
// derivations, with b = 0, c = 1, d = 1.
using Ref = double (*)(double);
constexpr double kS = 1.70158;

// For t = 0.5 the second arc applies, since 1 / 2.75 is about 0.364 and 2 / 2.75 about 0.727. Then
// u is about -0.0455, and 7.5625 * u * u + 0.75 gives 0.765625.
double RefOutBounce(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    double u;
    if (t < 2 / 2.75) return u = t - 1.5 / 2.75, 7.5625 * u * u + .75;
    if (t < 2.5 / 2.75) return u = t - 2.25 / 2.75, 7.5625 * u * u + .9375;
    return u = t - 2.625 / 2.75, 7.5625 * u * u + .984375;
}

struct Case {
    Ease ease;
    Ref reference;
};

const Case kCases[] = {
    {Ease::Linear, [](double t) { return t; }},
    {Ease::InQuad, [](double t) { return t * t; }},
    {Ease::OutQuad, [](double t) { return -t * (t - 2); }},
    {Ease::InOutQuad,
     [](double t) {
         // The condition itself doubles t, so the code after it works with values from 1 to 2. For
         // 0.75, t becomes 1.5 and then 0.5, and the result is -0.5 * (0.5 * -1.5 - 1) = 0.875.
         if ((t /= 0.5) < 1) return 0.5 * t * t;
         --t;
         return -0.5 * (t * (t - 2) - 1);
     }},
    {Ease::InExpo, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
    {Ease::OutExpo, [](double t) { return t == 1 ? 1 : -std::pow(2, -10 * t) + 1; }},
    {Ease::InOutExpo,
     [](double t) {
         // The ends need their own answers because the power never reaches them: at 0 it would
         // give 0.5 * 2^-10, about 0.0005.
         if (t == 0) return 0.0;
         if (t == 1) return 1.0;
         if ((t /= 0.5) < 1) return 0.5 * std::pow(2, 10 * (t - 1));
         return 0.5 * (-std::pow(2, -10 * --t) + 2);
     }},
    {Ease::InBack, [](double t) { return t * t * ((kS + 1) * t - kS); }},
    {Ease::OutBack,
     [](double t) {
         t -= 1;
         return t * t * ((kS + 1) * t + kS) + 1;
     }},
    {Ease::InOutBack,
     [](double t) {
         const double s = kS * 1.525;
         if ((t /= 0.5) < 1) return 0.5 * (t * t * ((s + 1) * t - s));
         t -= 2;
         return 0.5 * (t * t * ((s + 1) * t + s) + 2);
     }},
    {Ease::InBounce, [](double t) { return 1 - RefOutBounce(1 - t); }},
    {Ease::OutBounce, RefOutBounce},
    {Ease::InOutBounce,
     [](double t) {
         if (t < 0.5) return (1 - RefOutBounce(1 - t * 2)) * .5;
         return RefOutBounce(t * 2 - 1) * .5 + .5;
     }},
};

// Both ends, the middle, and points inside each of the bounce's four arcs.
const double kPoints[] = {0, 0.1, 0.25, 0.3, 0.5, 0.6, 0.75, 0.85, 0.95, 1};

TEST(EasingTest, EveryCurveMatchesTheClassicFormula) {
    for (const Case& c : kCases) {
        for (double t : kPoints) {
            // The tolerance leaves room for the float arithmetic; the two ends are checked again
            // below without any.
            EXPECT_NEAR(Evaluate(c.ease, static_cast<float>(t)), c.reference(t), 2e-6)
                << EaseName(c.ease) << " at t = " << t;
        }
        EXPECT_EQ(Evaluate(c.ease, 0), 0.0f) << EaseName(c.ease) << " starts exactly at 0";
        EXPECT_EQ(Evaluate(c.ease, 1), 1.0f) << EaseName(c.ease) << " ends exactly at 1";
    }
}

TEST(EasingTest, BackOvershootsAndOutQuadIsTheDefault) {
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(EasingTest, SceneNamesMapBothWays) {
    for (const Case& c : kCases) {
        const std::string_view name = EaseName(c.ease);
        // Reading an empty optional is undefined, so a missing name has to stop the test before
        // the next line.
        ASSERT_TRUE(EaseFromName(name).has_value()) << name;
        EXPECT_EQ(*EaseFromName(name), c.ease) << name;
    }
    EXPECT_EQ(EaseFromName("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("InOutBounce"), Ease::InOutBounce);
    EXPECT_FALSE(EaseFromName("outquad").has_value()) << "names are exact";
    EXPECT_FALSE(EaseFromName("").has_value());
}

}  // namespace
}  // namespace lexora

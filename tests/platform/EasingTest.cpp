#include <gtest/gtest.h>

#include "platform/Easing.h"

namespace {

using pf::Ease;

struct EaseCase {
    Ease curve;
    const char* name;
    double at[5];  // k = 0, 0.25, 0.5, 0.75, 1
};

// Values worked out by hand from the curves' definitions.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0, 0.25, 0.5, 0.75, 1}},
    {Ease::QuadIn, "QuadIn", {0, 0.0625, 0.25, 0.5625, 1}},
    {Ease::QuadOut, "QuadOut", {0, 0.4375, 0.75, 0.9375, 1}},
    {Ease::QuadInOut, "QuadInOut", {0, 0.125, 0.5, 0.875, 1}},
    {Ease::ExpoOut, "ExpoOut", {0, 0.823223, 0.96875, 0.994476, 1}},
    {Ease::BackIn, "BackIn", {0, -0.064137, -0.087698, 0.182590, 1}},
};

TEST(Easing, EachCurveAtQuarterSteps) {
    const double ks[] = {0, 0.25, 0.5, 0.75, 1};
    for (const auto& c : kCases) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(pf::ease(c.curve, ks[i]), c.at[i], 1e-6) << c.name << " at " << ks[i];
        }
    }
}

TEST(Easing, EndsAreExact) {
    // Tweens end exactly on their end values only if every curve gives exactly 0 and 1.
    for (const auto& c : kCases) {
        EXPECT_EQ(pf::ease(c.curve, 0), 0.0) << c.name;
        EXPECT_EQ(pf::ease(c.curve, 1), 1.0) << c.name;
    }
}

}  // namespace

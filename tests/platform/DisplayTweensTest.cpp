/*
 * Tests the DisplayTweens helpers, which drive a DisplayObject's named properties, its visibility
 * and its colour transform through a Tweener. The Tweener runs on a clock that each test sets by
 * hand. The fixture's stepTo is the only way time moves: it writes the clock's millisecond time
 * and then steps the tweener to the same moment in seconds, so the two never disagree.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/DisplayTweens.h"
#include "support/ManualTestClock.h"

namespace {

using pf::DisplayTweens;
using pf::Ease;

class DisplayTweensTest : public ::testing::Test {
protected:
    void stepTo(double seconds) {
        // The clock is in milliseconds and the tweener in seconds: stepTo(0.5) sets now to 500 and
        // steps to 0.5.
        clock_.now = static_cast<std::uint64_t>(seconds * 1000);
        tweens_.step(seconds, nullptr);
    }

    pftest::ManualTestClock clock_;
    // Members are built in declaration order, so clock_ exists before tweens_ takes it.
    pf::Tweener tweens_{clock_};
    pf::DisplayObject object_;
};

TEST_F(DisplayTweensTest, NamedPropertiesReachTheObject) {
    object_.setRotation(170);
    DisplayTweens::to(tweens_, object_, 1,
                      {{"x", 10}, {"y", -20}, {"scaleX", 2}, {"scaleY", 0.5}, {"rotation", -170}, {"alpha", 0.25}})
        .ease(Ease::Linear);
    // Halfway through a linear tween, rotation is 170 + 0.5 × (−170 − 170) = 0.
    stepTo(0.5);
    EXPECT_DOUBLE_EQ(object_.rotation(), 0);  // from 170 down to −170 through 0, as plain numbers
    stepTo(1);
    EXPECT_EQ(object_.x(), 10);
    EXPECT_EQ(object_.y(), -20);
    EXPECT_EQ(object_.scaleX(), 2);
    EXPECT_EQ(object_.scaleY(), 0.5);
    EXPECT_EQ(object_.rotation(), -170);
    EXPECT_EQ(object_.alpha(), 0.25);
    // Only the listed property names are accepted. Any other name, such as "width", throws.
    EXPECT_THROW(DisplayTweens::property(object_, "width"), std::invalid_argument);
}

TEST_F(DisplayTweensTest, FadingShowsAndHidesTheObject) {
    object_.setVisible(false);
    object_.setAlpha(0);
    // Even with a one-second delay still pending, starting a fade-in makes the object visible at
    // once.
    DisplayTweens::to(tweens_, object_, 1, {{"alpha", 1}}).delay(1);
    EXPECT_TRUE(object_.visible());
    stepTo(2);
    DisplayTweens::to(tweens_, object_, 1, {{"alpha", 0}});
    stepTo(2.5);
    EXPECT_TRUE(object_.visible());
    stepTo(3);
    // When the fade-out ends at alpha 0, the object is hidden and the finished tween no longer
    // counts for it.
    EXPECT_FALSE(object_.visible());
    EXPECT_FALSE(tweens_.isTweening(&object_));
}

TEST_F(DisplayTweensTest, TintMovesMultipliersDownAndOffsetsTowardsTheColour) {
    pf::ColorTransform start;
    start.alphaMultiplier = 0.5;
    object_.setColorTransform(start);
    // Strength 0.1 pulls each colour multiplier from 1 to 0.9 and each offset to the channel value
    // × 0.1, so 0xFF gives 25.5. The alpha multiplier keeps the 0.5 it started with.
    DisplayTweens::tint(tweens_, object_, 0.2, 0x0FFFFF, 0.1);
    stepTo(0.2);
    const auto& c = object_.colorTransform();
    EXPECT_DOUBLE_EQ(c.redMultiplier, 0.9);
    EXPECT_DOUBLE_EQ(c.greenMultiplier, 0.9);
    EXPECT_DOUBLE_EQ(c.blueMultiplier, 0.9);
    EXPECT_DOUBLE_EQ(c.redOffset, 1.5);  // 0x0F · 0.1
    EXPECT_DOUBLE_EQ(c.greenOffset, 25.5);
    EXPECT_DOUBLE_EQ(c.blueOffset, 25.5);
    EXPECT_EQ(c.alphaMultiplier, 0.5);

    // Tinting back to strength 0 takes over the first tint and restores the identity.
    DisplayTweens::tint(tweens_, object_, 0.2, 0x0FFFFF, 0.1);
    // This second tint replaces the one just started on the same object. Strength 0 ends on the
    // identity transform.
    DisplayTweens::tint(tweens_, object_, 0.2, 0x0FFFFF, 0);
    stepTo(0.4);
    EXPECT_DOUBLE_EQ(object_.colorTransform().redMultiplier, 1);
    EXPECT_DOUBLE_EQ(object_.colorTransform().blueOffset, 0);
    EXPECT_FALSE(tweens_.isTweening(&object_));
}

}  // namespace

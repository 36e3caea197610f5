/*
 * Tests the Shaker, which moves a scene display object: shake or shakeRandom gives a velocity
 * kick, and each update(dt) damps the velocity, adds a spring pull toward the origin and writes
 * the position truncated toward zero. A static shake time, set with shakeDuration and read with
 * remainingShake, makes the shaker kick while that time lasts. Update deltas run the shake time
 * down. The fixture seeds Random with 3 so the kick directions repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "platform/DisplayObject.h"
#include "platform/Random.h"
#include "shell/Shaker.h"
#include "support/FreshServices.h"

namespace bh {
namespace {

class ShakerTest : public ::testing::Test {
protected:
    test::FreshServices services_;
    pf::DisplayObject scene_;
    pf::Random random_{3};
    Shaker shaker_{scene_, random_};
};

TEST_F(ShakerTest, RestsAtTheOriginWithoutAShake) {
    for (int i = 0; i < 10; ++i) {
        shaker_.update(1);
        EXPECT_EQ(scene_.x(), 0);
        EXPECT_EQ(scene_.y(), 0);
    }
}

TEST_F(ShakerTest, DampsThenPullsBackThenMovesAndTruncatesTowardZero) {
    shaker_.shake(10, -0.875);
    shaker_.update(1);
    // velocity 10 -> 8 (drag) -> 8 (no spring yet) -> position 8; y: -0.875 -> -0.7.
    EXPECT_EQ(scene_.x(), 8);
    EXPECT_EQ(scene_.y(), 0) << "-0.7 truncates to 0, not -1";
    shaker_.update(1);
    // velocity 8 -> 6.4 -> 6.4 - 8 * 0.2 = 4.8 -> position 12.8.
    EXPECT_EQ(scene_.x(), 12);

    // A second Shaker writes to the same scene but starts from its own rest state, so only its y
    // kick of 3.625 counts, damped by 0.8 to 2.9.
    Shaker other(scene_, random_);
    other.shake(0, 3.625);
    other.update(1);
    EXPECT_EQ(scene_.y(), 2) << "2.9 truncates to 2";
}

TEST_F(ShakerTest, AShakeTimeIsSetNotAddedAndRunsDownOnlyWhileUpdated) {
    Shaker::shakeDuration(5);
    Shaker::shakeDuration(5);
    EXPECT_DOUBLE_EQ(Shaker::remainingShake(), 5) << "two deaths in one frame shake for 5, not 10";
    Shaker::shakeDuration(250);
    EXPECT_DOUBLE_EQ(Shaker::remainingShake(), 250);

    // The deltas 0.5 and 1 take 1.5 off the 250 set last, leaving 248.5.
    shaker_.update(0.5);
    shaker_.update(1);
    EXPECT_DOUBLE_EQ(Shaker::remainingShake(), 248.5);
}

TEST_F(ShakerTest, KicksWhileTheShakeLastsThenComesToRest) {
    Shaker::shakeDuration(5);
    double farthest = 0;
    for (int i = 0; i < 5; ++i) {
        shaker_.update(1);
        farthest = std::max(farthest, std::hypot(scene_.x(), scene_.y()));
    }
    EXPECT_GT(farthest, 0);
    EXPECT_LE(Shaker::remainingShake(), 0);
    // Two hundred frames give drag and truncation enough time to bring both coordinates back to
    // exactly 0.
    for (int i = 0; i < 200; ++i) shaker_.update(1);
    EXPECT_EQ(scene_.x(), 0);
    EXPECT_EQ(scene_.y(), 0);
}

TEST_F(ShakerTest, ARandomKickHasTheGivenLengthInAnyDirection) {
    std::set<std::pair<double, double>> directions;
    for (int i = 0; i < 5; ++i) {
        // Each fresh Shaker shares random_, so each round draws the next direction from the same
        // seeded sequence.
        Shaker fresh(scene_, random_);
        fresh.shakeRandom(300);
        fresh.update(1);  // no spring force yet: the position is the damped kick, 240 long
        // The kick of 300 is damped once by 0.8 to 240, spread over x and y by direction.
        EXPECT_NEAR(std::hypot(scene_.x(), scene_.y()), 240, 1.5) << "up to a pixel lost to truncation";
        directions.insert({scene_.x(), scene_.y()});
    }
    EXPECT_GT(directions.size(), 1u);
}

}  // namespace
}  // namespace bh

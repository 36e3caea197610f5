/*
 * Tests Timestep, which on each tick reads a millisecond Clock and turns the elapsed time into
 * frames at a target rate. It caps that measurement, blends it with the previous delta by the
 * smoothing factor and returns the result times gameSpeed. The real-time delta is kept apart from
 * the scaled game delta. Built from just a clock, a Timestep behaves as rate 60, starting delta 1,
 * cap 3 and smoothing 0.5, as the first and convergence tests show.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Backend.h"
#include "shell/Timestep.h"

namespace bh {
namespace {

// A Clock whose time moves only when a test assigns now, so each tick sees an exact millisecond
// gap.
class StepClock : public pf::Clock {
public:
    std::uint64_t ms() const override { return now; }
    double wallMs() const override { return static_cast<double>(now); }
    std::uint64_t now = 0;
};

TEST(TimestepTest, FirstTickIsCappedAndSmoothed) {
    StepClock clock;
    clock.now = 5000;  // the clock's origin lies long before the first frame
    Timestep step(clock);
    EXPECT_DOUBLE_EQ(step.get_realtimeDelta(), 1);
    // The long gap is capped to 3 and blended with the starting delta 1 at smoothing 0.5, which
    // gives 0.5 * 1 + 0.5 * 3.
    EXPECT_DOUBLE_EQ(step.tick(), 2) << "1 - 0.5 (1 - 3)";
    EXPECT_DOUBLE_EQ(step.get_realtimeDelta(), 2);
}

struct TickCase {
    const char* what;
    double smoothing;
    std::vector<std::uint64_t> frameMs;  // milliseconds between ticks after a first tick at 1000
    double delta;                        // the smoothed delta after the last tick
};

TEST(TimestepTest, CapsAndSmoothsEachFrame) {
    // A gap counts as ms * 60 / 1000 frames, so 25 ms is 1.5, 50 ms is 3 and 200 ms is 12 before
    // the cap. For two 50 ms frames at smoothing 0.5 the delta goes from 2 to 2.5 to 2.75.
    const TickCase cases[] = {
        // The first tick (capped at 3) leaves 2 with smoothing 0.5, 3 with 0, 2.5 with 0.25.
        {"one 200 ms frame counts as 3", 0.5, {200}, 2.5},
        {"no lower bound: a 0 ms frame counts as 0", 0.5, {0}, 1},
        {"two 50 ms frames", 0.5, {50, 50}, 2.75},
        {"no smoothing takes the capped measurement", 0, {25}, 1.5},
        {"smoothing 0.25 keeps a quarter of the old delta", 0.25, {50}, 0.25 * 2.5 + 0.75 * 3},
        {"full smoothing never changes the delta", 1, {0, 500, 17}, 1},
    };
    for (const TickCase& c : cases) {
        StepClock clock;
        clock.now = 1000;
        Timestep step(clock, 60, 1, 3, c.smoothing);
        // This first tick hits the cap of 3, which gives the starting deltas listed above the
        // cases.
        step.tick();
        for (std::uint64_t frame : c.frameMs) {
            clock.now += frame;
            step.tick();
        }
        EXPECT_NEAR(step.get_realtimeDelta(), c.delta, 1e-12) << c.what;
    }
}

TEST(TimestepTest, SteadyFrameRatesConverge) {
    struct Rate {
        std::vector<std::uint64_t> pattern;  // whole milliseconds averaging the frame time
        double delta;
    };
    // The gaps 17, 17 and 16 average 16.67 ms, one frame at 60 per second, and 33, 33 and 34
    // average two frames. After 300 ticks the smoothed delta sits within 0.05 of that despite the
    // whole-millisecond jitter.
    for (const Rate& rate : {Rate{{17, 17, 16}, 1.0}, Rate{{33, 33, 34}, 2.0}}) {
        StepClock clock;
        clock.now = 1000;
        Timestep step(clock);
        for (int i = 0; i < 300; ++i) {
            clock.now += rate.pattern[static_cast<std::size_t>(i) % rate.pattern.size()];
            step.tick();
        }
        EXPECT_NEAR(step.get_realtimeDelta(), rate.delta, 0.05);
    }
}

TEST(TimestepTest, GameSpeedScalesOnlyTheGamesTime) {
    StepClock clock;
    clock.now = 1000;
    Timestep step(clock);
    step.gameSpeed = 1.0 / 60;
    // The capped first delta of 2 frames is multiplied by gameSpeed 1/60.
    EXPECT_DOUBLE_EQ(step.tick(), 2.0 / 60);
    EXPECT_DOUBLE_EQ(step.get_timeDelta(), 2.0 / 60);

    step.gameSpeed = 0;
    clock.now += 100;
    // The 100 ms gap is 6 frames capped to 3, so the real-time delta moves from 2 to 2.5 while the
    // returned game time is 0.
    EXPECT_DOUBLE_EQ(step.tick(), 0);
    EXPECT_DOUBLE_EQ(step.get_realtimeDelta(), 2.5) << "the real-time delta keeps following the clock";
}

TEST(TimestepTest, SmoothingIsClampedToZeroToOne) {
    StepClock clock;
    // A smoothing of 7 is clamped to 1 at construction. set_smoothing clamps the same way and
    // returns the value it stored.
    Timestep step(clock, 60, 1, 3, 7);
    EXPECT_DOUBLE_EQ(step.get_smoothing(), 1);
    EXPECT_DOUBLE_EQ(step.set_smoothing(1.5), 1);
    EXPECT_DOUBLE_EQ(step.set_smoothing(-1), 0);
    EXPECT_DOUBLE_EQ(step.set_smoothing(0.3), 0.3);
    EXPECT_DOUBLE_EQ(step.get_smoothing(), 0.3);
}

TEST(TimestepTest, CapAndTargetRateFollowTheArguments) {
    StepClock clock;
    clock.now = 1000;
    Timestep step(clock, 30, 1, 5, 0);
    // With smoothing 0 the first tick returns the capped measurement itself, 5, at target rate 30.
    EXPECT_DOUBLE_EQ(step.tick(), 5);
    clock.now += 50;
    EXPECT_DOUBLE_EQ(step.tick(), 1.5) << "50 ms at 30 frames per second";
}

}  // namespace
}  // namespace bh

#include <gtest/gtest.h>

#include "platform/FrameTimes.h"

namespace pf {
namespace {

TEST(FrameTimesTest, TheSummaryGivesMedianTailWorstAndMissedFrames) {
    FrameTimes none;
    EXPECT_EQ(none.summary(), "Frame times: no frames");

    FrameTimes times;
    for (int i = 1; i <= 200; ++i) times.add(i == 7 ? 40.0 : i % 50 == 0 ? 17.0 : 2.0 + i / 100.0);
    // 195 quick frames of 2.01 to 3.99 ms, four of 17 ms, one of 40 ms (the seventh): the 100th
    // quick frame is the 103rd drawn.
    EXPECT_EQ(times.summary(),
              "Frame times over 200 frames: p50 3.03 ms, p99 17.00 ms, worst 40.00 ms (frame 7), after the first "
              "second 17.00 ms (frame 100), 5 over 16.7 ms (2.50%)");
}

TEST(FrameTimesTest, OneFrameIsItsOwnMedianAndWorst) {
    FrameTimes times;
    times.add(16.6);
    EXPECT_EQ(
        times.summary(),
        "Frame times over 1 frames: p50 16.60 ms, p99 16.60 ms, worst 16.60 ms (frame 1), 0 over 16.7 ms (0.00%)");
}

}  // namespace
}  // namespace pf

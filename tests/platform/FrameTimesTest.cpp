#include <gtest/gtest.h>

#include "platform/FrameTimes.h"
#include "platform/RenderCounts.h"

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
              "frame 40.00 ms (frame 7), after the first second 17.00 ms (frame 100), 5 over 16.7 ms (2.50%)");

    // The window's first frame is the slowest: the worst after it is told apart.
    FrameTimes start;
    for (const double ms : {90.0, 3.0, 45.0, 4.0}) start.add(ms);
    EXPECT_EQ(start.summary(),
              "Frame times over 4 frames: p50 4.00 ms, p99 90.00 ms, worst 90.00 ms (frame 1), after the first frame "
              "45.00 ms (frame 3), 2 over 16.7 ms (50.00%)");
}

TEST(FrameTimesTest, OneFrameIsItsOwnMedianAndWorst) {
    FrameTimes times;
    times.add(16.6);
    EXPECT_EQ(
        times.summary(),
        "Frame times over 1 frames: p50 16.60 ms, p99 16.60 ms, worst 16.60 ms (frame 1), 0 over 16.7 ms (0.00%)");
}

RenderBatch batchOf(TextureId texture, std::size_t triangles) {
    return RenderBatch{texture, true, std::vector<RenderVertex>(3 * triangles)};
}

TEST(FrameTimesTest, AFrameCountsItsDrawCallsTrianglesAndTheBoundTextureChanging) {
    RenderList list;
    // Solid batches bind no texture: texture 7 stays bound over them. A batch of fewer than three
    // vertices draws nothing.
    list.batches = {batchOf(kNoTexture, 2), batchOf(7, 1), batchOf(kNoTexture, 1),
                    batchOf(7, 4),          batchOf(9, 1), RenderBatch{3, true, std::vector<RenderVertex>(2)},
                    batchOf(7, 2)};
    const RenderCounts counts = RenderCounts::of(list);
    EXPECT_EQ(counts.batches, 6u);
    EXPECT_EQ(counts.triangles, 11u);
    EXPECT_EQ(counts.textureSwitches, 3u);  // 7, 9, 7

    FrameTimes none;
    EXPECT_EQ(none.drawingSummary(), "Drawing: no frames");
    FrameTimes times;
    for (std::size_t batches : {4, 40, 6}) times.addDrawing(RenderCounts{batches, 10 * batches, batches / 2});
    EXPECT_EQ(times.drawingSummary(),
              "Drawing over 3 frames: batches p50 6, most 40; triangles p50 60, most 400; texture switches p50 3, "
              "most 20");
}

}  // namespace
}  // namespace pf

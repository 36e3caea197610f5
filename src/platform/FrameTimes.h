#pragma once
// How long the frames took, for the player who asks (BRENHAVLIN_FRAME_TIMES=1): each frame's work
// from reading input to handing the drawing over, without the wait for the next frame, and a
// one-line summary for the log at exit; and what each frame asked of the renderer, in another line.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/RenderCounts.h"

namespace pf {

class FrameTimes {
public:
    static constexpr double kBudgetMs = 1000.0 / 60;  // a frame longer than this misses a 60 Hz refresh
    static constexpr std::size_t kFirstSecond = 60;   // frames of start-up, left out of the later worst

    void add(double milliseconds) { ms_.push_back(milliseconds); }
    std::size_t count() const { return ms_.size(); }
    // "Frame times over 3600 frames: p50 4.02 ms, p99 11.30 ms, worst 48.10 ms (frame 46), after the
    // first second 20.50 ms (frame 611), 12 over 16.7 ms (0.33%)", or "Frame times: no frames".
    // Percentiles by nearest rank; the part after the first second only past 60 frames.
    std::string summary() const;

    void addDrawing(const RenderCounts& counts) { drawn_.push_back(counts); }
    // "Drawing over 3600 frames: batches p50 12, most 40; triangles p50 5210, most 6020; texture
    // switches p50 3, most 9", or "Drawing: no frames".
    std::string drawingSummary() const;

private:
    std::vector<double> ms_;
    std::vector<RenderCounts> drawn_;
};

}  // namespace pf

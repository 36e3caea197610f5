#pragma once
// Paces frames to at most 60 per second on a timer, since vsync alone runs faster on fast screens.

#include <chrono>

namespace pf {

class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kFrame = std::chrono::microseconds(16667);

    // How long to wait at `now` before the next frame may start. Deadlines advance by whole frames
    // so the average rate holds; after a stall of more than one frame the schedule starts afresh
    // instead of rushing to catch up.
    Clock::duration waitBeforeNextFrame(Clock::time_point now);

private:
    Clock::time_point nextFrame_{};
    bool started_ = false;
};

}  // namespace pf

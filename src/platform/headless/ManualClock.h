#pragma once
// A clock that moves only when told: by whole milliseconds, or by one frame of a 60 fps run.

#include <cstdint>

#include "platform/Backend.h"

namespace pf {

class ManualClock : public Clock {
public:
    // The default wall time is a fixed date, so headless runs do not depend on the day.
    explicit ManualClock(double wallStartMs = 1.6e12) : wallStartMs_(wallStartMs) {}

    std::uint64_t ms() const override { return nowMs_; }
    double wallMs() const override { return wallStartMs_ + static_cast<double>(nowMs_); }

    void advance(std::uint64_t ms) { nowMs_ += ms; }
    // One frame of 1000/60 ms: 16 or 17 whole milliseconds, so that frame n ends at floor(n * 1000 / 60).
    std::uint64_t advanceFrame();
    std::uint64_t framesAdvanced() const { return frames_; }

private:
    std::uint64_t nowMs_ = 0;
    std::uint64_t frames_ = 0;
    double wallStartMs_;
};

}  // namespace pf

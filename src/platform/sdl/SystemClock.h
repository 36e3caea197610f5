#pragma once

#include <chrono>

#include "platform/Backend.h"

namespace pf {

// Milliseconds from a steady clock since construction; wall time from the system clock.
class SystemClock : public Clock {
public:
    std::uint64_t ms() const override;
    double wallMs() const override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace pf

#pragma once
// A clock the test moves by hand.

#include <cstdint>

#include "platform/Backend.h"

namespace pftest {

class ManualTestClock : public pf::Clock {
public:
    std::uint64_t ms() const override { return now; }
    double wallMs() const override { return static_cast<double>(now); }
    std::uint64_t now = 0;
};

}  // namespace pftest

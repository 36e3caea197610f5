/*
 * Frame steps are whole milliseconds: 16, 17, 17, so every three frames add exactly 50 ms.
 */
#include "platform/headless/ManualClock.h"

namespace pf {

std::uint64_t ManualClock::advanceFrame() {
    const std::uint64_t step = (frames_ + 1) * 1000 / 60 - frames_ * 1000 / 60;
    ++frames_;
    nowMs_ += step;
    return step;
}

}  // namespace pf

/*
 * ms counts steady time since construction, so wall-clock changes do not affect it; wallMs reads
 * system time since the epoch.
 */
#include "platform/sdl/SystemClock.h"

namespace pf {

std::uint64_t SystemClock::ms() const {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    // The elapsed time is truncated to whole milliseconds.
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

double SystemClock::wallMs() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

}  // namespace pf

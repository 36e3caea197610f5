/*
 * Turns the current time into a wait before the next frame from one running deadline, which
 * restarts on the first call or when more than a frame late.
 */
#include "platform/sdl/FrameLimiter.h"

namespace pf {

FrameLimiter::Clock::duration FrameLimiter::waitBeforeNextFrame(Clock::time_point now) {
    if (!started_ || now - nextFrame_ > kFrame) {
        started_ = true;
        nextFrame_ = now + kFrame;
        return Clock::duration::zero();
    }
    const auto wait = now < nextFrame_ ? nextFrame_ - now : Clock::duration::zero();
    nextFrame_ += kFrame;
    return wait;
}

}  // namespace pf

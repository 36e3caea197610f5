#pragma once
// A world's time moved by hand, for runs without a window: before each frame of the world the tweens
// step to the manual clock's time, after it the clock moves on one frame of a 60 fps run, in the
// order of the game's frame loop (world/WorldClock.h).

#include <utility>

#include "platform/Tweener.h"
#include "platform/headless/ManualClock.h"
#include "world/WorldClock.h"

namespace bh {

class ManualWorldClock : public WorldClock {
public:
    // The clock and the tweens on it are not owned. onTweenError: where an exception from a tween's
    // callback goes; none: the log.
    ManualWorldClock(pf::ManualClock& clock, pf::Tweener& tweens, pf::Tweener::ErrorHandler onTweenError = {})
        : WorldClock(tweens), clock_(clock), onTweenError_(std::move(onTweenError)) {}

    void beforeFrame() override { tweens().step(static_cast<double>(clock_.ms()) / 1000.0, onTweenError_); }
    void afterFrame() override { clock_.advanceFrame(); }

private:
    pf::ManualClock& clock_;
    pf::Tweener::ErrorHandler onTweenError_;
};

}  // namespace bh

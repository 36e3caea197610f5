#pragma once
// The time a world runs on: the tweens that animate the waves' flash and ambience, and their
// millisecond clock, on which the path finder's distance cache ages.
//
// Who moves it around a frame of the world (World::runFrame) depends on who runs the world. The
// game's platform steps the tweens in its frame loop, just before the enter-frame listeners that run
// the world, and its clock is real time: this clock then does nothing around the frame. A world run
// without a window (the scenario tests, the benchmarks, the fuzz targets) steps its tweens to the
// clock's time before each frame and moves its manual clock on after it, in the same order.

namespace pf {
class Clock;
class Tweener;
}  // namespace pf

namespace bh {

class WorldClock {
public:
    // The tweens and, through them, their clock; not owned.
    explicit WorldClock(pf::Tweener& tweens) : tweens_(tweens) {}
    virtual ~WorldClock() = default;
    WorldClock(const WorldClock&) = delete;
    WorldClock& operator=(const WorldClock&) = delete;

    pf::Tweener& tweens() const { return tweens_; }
    const pf::Clock& clock() const;

    // Before a frame of the world: the tweens step to the clock's time, unless the frame loop that
    // runs the world has stepped them already (the game's has).
    virtual void beforeFrame() {}
    // After a frame of the world: the clock moves on, unless it runs by itself (the game's does).
    virtual void afterFrame() {}

private:
    pf::Tweener& tweens_;
};

}  // namespace bh

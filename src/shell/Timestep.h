#pragma once
// Turns the wall-clock time between frames into the deltas the game runs on, in units of target
// frames (1.0 = one frame at the target rate): the measurement is capped at `maxSpeed` and
// smoothed exponentially, then scaled by `gameSpeed` for the game's own time.

namespace pf {
class Clock;
}

namespace bh {

class Timestep {
public:
    explicit Timestep(const pf::Clock& clock, int fps = 60, double gameSpeed = 1, double maxSpeed = 3,
                      double smoothing = 0.5);

    // Measures the frame since the last tick and returns the scaled delta.
    double tick();

    // Stores and returns the smoothing clamped to [0, 1] (the weight of the previous delta).
    double set_smoothing(double value);
    double get_smoothing() const { return smoothing_; }
    // The smoothed delta, unscaled.
    double get_realtimeDelta() const { return _delta; }
    // The smoothed delta times the game speed.
    double get_timeDelta() const { return gameSpeed * _delta; }

    double maxSpeed = 3;
    double gameSpeed = 1;

private:
    const pf::Clock& clock_;
    double smoothing_ = 0.5;
    double _target_frametime;     // milliseconds per target frame
    double _real_speed = 0;       // the last measured ratio after the cap
    double _last_frame_time = 0;  // clock reading at the last tick; 0 before the first
    double _delta = 1;
};

}  // namespace bh

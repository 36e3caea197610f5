/*
 * Measures each frame as a multiple of the target frame time, caps it at maxSpeed and blends it
 * into the running delta. tick must run once per frame, because each call resets the reference
 * time.
 */
#include "shell/Timestep.h"

#include "platform/Backend.h"

namespace bh {

Timestep::Timestep(const pf::Clock& clock, int fps, double speed, double maxRatio, double smoothing)
    : maxSpeed(maxRatio), gameSpeed(speed), clock_(clock), _target_frametime(1000.0 / fps) {
    set_smoothing(smoothing);
}

double Timestep::tick() {
    _real_speed = (static_cast<double>(clock_.ms()) - _last_frame_time) / _target_frametime;
    _last_frame_time = static_cast<double>(clock_.ms());
    // No lower bound: a frame that comes early counts as less than one.
    if (_real_speed > maxSpeed) _real_speed = maxSpeed;
    // Example with smoothing 0.5: a delta of 1 and a measured 3 give 1 - 0.5 * (1 - 3) = 2.
    _delta = _delta - (1 - smoothing_) * (_delta - _real_speed);
    return gameSpeed * _delta;
}

double Timestep::set_smoothing(double value) {
    if (value > 1) value = 1;
    if (value < 0) value = 0;
    smoothing_ = value;
    return smoothing_;
}

}  // namespace bh

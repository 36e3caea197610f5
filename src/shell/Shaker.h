#pragma once
// Shakes one display object around its rest position (0, 0) on a damped spring. Any part of the
// game starts a shake through the shared Shaker::shakeDuration without knowing the shaker; while
// that time runs, each update kicks the object in a random direction.

#include "platform/Geometry.h"

namespace pf {
class DisplayObject;
class Random;
}  // namespace pf

namespace bh {

class Shaker {
public:
    Shaker(pf::DisplayObject& target, pf::Random& random);

    // One step of `dt` frame units (1/60 s of real time each); writes the target's x and y,
    // truncated toward zero.
    void update(double dt);
    // Replaces the velocity with one of length `magnitude` in a uniformly random direction.
    void shakeRandom(double magnitude);
    // Adds to the velocity.
    void shake(double x, double y);

    // Sets (does not add to) the shake time shared by every shaker, in frame units.
    static void shakeDuration(double value);
    static double remainingShake() { return _shakeDuration; }

private:
    pf::Point _velocity;
    pf::Point _position;
    pf::DisplayObject& _target;
    pf::Random& random_;
    double _drag = 0.2;
    double _elasticity = 0.2;

    static double _shakeDuration;
};

}  // namespace bh

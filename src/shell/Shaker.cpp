/*
 * Moves one display object around (0, 0) on a spring. Each update applies drag and a pull back
 * proportional to the offset, then moves by the velocity and writes the truncated offset to the
 * target. While the static duration shared by all shakers is above 0, each update replaces the
 * velocity with a random one of length 3 and counts the duration down by dt.
 */
#include "shell/Shaker.h"

#include <cmath>
#include <numbers>

#include "core/ServiceRegistry.h"
#include "platform/DisplayObject.h"
#include "platform/Random.h"

namespace bh {

double Shaker::_shakeDuration = 0;

namespace {

// The registration lets a reset clear any pending shake and lets the start check require that no
// shake time is left.
const ServiceRegistration kRegistration({
    .name = "Shaker",
    .reset = [] { Shaker::shakeDuration(0); },
    .atStart = [] { return Shaker::remainingShake() == 0; },
});

}  // namespace

Shaker::Shaker(pf::DisplayObject& target, pf::Random& random) : _target(target), random_(random) {}

void Shaker::update(double dt) {
    if (_shakeDuration > 0) {
        shakeRandom(3);
        _shakeDuration -= dt;
    }
    _velocity.x -= _drag * _velocity.x * dt;
    _velocity.y -= _drag * _velocity.y * dt;
    _velocity.x -= _position.x * _elasticity * dt;
    _velocity.y -= _position.y * _elasticity * dt;
    _position.x += _velocity.x * dt;
    _position.y += _velocity.y * dt;
    _target.setX(std::trunc(_position.x));
    _target.setY(std::trunc(_position.y));
}

void Shaker::shakeRandom(double magnitude) {
    const double angle = random_.next() * 2 * std::numbers::pi;
    _velocity = {std::cos(angle) * magnitude, std::sin(angle) * magnitude};
}

void Shaker::shake(double x, double y) {
    _velocity.x += x;
    _velocity.y += y;
}

void Shaker::shakeDuration(double value) { _shakeDuration = value; }

}  // namespace bh

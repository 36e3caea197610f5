#pragma once
// Amplitude shapes over time t (seconds from the note's start). All are 0 before t = 0.

#include <algorithm>
#include <cmath>

namespace bh::assetgen::envelope {

// Rises over `attack` (a quarter sine, so the start is smooth), then falls exponentially with the
// time constant `decay`.
inline double percussive(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return std::sin(0.5 * 3.14159265358979323846 * t / attack);
    return std::exp(-(t - attack) / decay);
}

// Attack, decay to the sustain level, held while the gate is open, then released; the curves
// approach their targets exponentially (the time constants are a third of the given times).
inline double adsr(double t, double gate, double attack, double decay, double sustain, double release) {
    if (t < 0) return 0;
    auto held = [&](double u) {
        if (u < attack) return u / attack;
        return sustain + (1 - sustain) * std::exp(-3 * (u - attack) / decay);
    };
    if (t < gate) return held(t);
    return held(gate) * std::exp(-3 * (t - gate) / release);
}

// 1 inside [0, length], with linear ramps of `ramp` at both ends.
inline double gate(double t, double length, double ramp) {
    if (t < 0 || t > length) return 0;
    return std::min({1.0, t / ramp, (length - t) / ramp});
}

}  // namespace bh::assetgen::envelope

#pragma once
// A phase running from 0 to 1 and the waveforms read from it. Each call returns the wave at the
// current phase and then advances it by one sample of the given frequency. Saw and square are
// band-limited at their jumps (polynomial step corrections), so high notes do not alias harshly.

#include <cmath>

#include "assetgen/sound/Dsp.h"

namespace bh::assetgen {

class Oscillator {
public:
    explicit Oscillator(double phase = 0, int rate = kSampleRate) : phase_(phase), rate_(rate) {}

    double sine(double hz) {
        const double value = std::sin(2 * kPi * phase_);
        advance(hz);
        return value;
    }
    // Phase modulation: the sine read `offset` cycles ahead (FM synthesis).
    double sinePm(double hz, double offset) {
        const double value = std::sin(2 * kPi * (phase_ + offset));
        advance(hz);
        return value;
    }
    double saw(double hz) {
        const double dt = hz / rate_;
        const double value = 2 * phase_ - 1 - blep(phase_, dt);
        advance(hz);
        return value;
    }
    double square(double hz, double width = 0.5) {
        const double dt = hz / rate_;
        double value = phase_ < width ? 1.0 : -1.0;
        value += blep(phase_, dt);
        double shifted = phase_ - width;
        if (shifted < 0) shifted += 1;
        value -= blep(shifted, dt);
        advance(hz);
        return value;
    }
    double triangle(double hz) {
        const double value = 1 - 4 * std::abs(phase_ - 0.5);
        advance(hz);
        return value;
    }
    double phase() const { return phase_; }

private:
    void advance(double hz) {
        phase_ += hz / rate_;
        phase_ -= std::floor(phase_);
    }
    // The correction around a jump from +1 to -1 at phase 0.
    static double blep(double t, double dt) {
        if (dt <= 0) return 0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1;
        }
        if (t > 1 - dt) {
            t = (t - 1) / dt;
            return t * t + t + t + 1;
        }
        return 0;
    }

    double phase_;
    int rate_;
};

}  // namespace bh::assetgen

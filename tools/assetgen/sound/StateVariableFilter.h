#pragma once
// A resonant two-pole filter with low-, band- and high-pass outputs (trapezoidal state variable
// form: stable under fast cutoff sweeps).

#include <algorithm>
#include <cmath>

#include "assetgen/sound/Dsp.h"

namespace bh::assetgen {

class StateVariableFilter {
public:
    struct Output {
        double low = 0;
        double band = 0;
        double high = 0;
    };

    explicit StateVariableFilter(int rate = kSampleRate) : rate_(rate) {}

    // q: 0.707 is flat, higher rings at the cutoff.
    void set(double cutoffHz, double q = 0.707) {
        const double fc = std::clamp(cutoffHz, 10.0, 0.49 * rate_);
        const double g = std::tan(kPi * fc / rate_);
        k_ = 1 / q;
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    Output process(double in) {
        const double v3 = in - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1, in - k_ * v1 - v2};
    }
    double low(double in) { return process(in).low; }
    double band(double in) { return process(in).band; }
    double high(double in) { return process(in).high; }

private:
    int rate_;
    double k_ = 1.414, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

}  // namespace bh::assetgen

#pragma once
// The gentlest low-pass (6 dB per octave), and the high-pass left over from it.

#include <cmath>

#include "assetgen/sound/Dsp.h"

namespace bh::assetgen {

class OnePoleFilter {
public:
    explicit OnePoleFilter(double cutoffHz = 1000, int rate = kSampleRate) : rate_(rate) { set(cutoffHz); }
    void set(double cutoffHz) { a_ = 1 - std::exp(-2 * kPi * cutoffHz / rate_); }
    double low(double in) { return y_ += a_ * (in - y_); }
    double high(double in) { return in - low(in); }

private:
    int rate_;
    double a_ = 0;
    double y_ = 0;
};

}  // namespace bh::assetgen

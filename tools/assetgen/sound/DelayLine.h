/*
 * A fixed-size circular history of samples: write stores one sample and advances, and read returns
 * the value `delay` samples before the write position, interpolated between neighbours.
 */
#pragma once
// A ring buffer read any number of samples back (fractions interpolate linearly).

#include <cmath>
#include <cstddef>
#include <vector>

namespace bh::assetgen {

class DelayLine {
public:
    // Two spare slots let read reach maxDelay back and still fetch the following sample for
    // interpolation.
    explicit DelayLine(std::size_t maxDelay) : buffer_(maxDelay + 2, 0.0) {}
    double read(double delay) const {
        const double at = static_cast<double>(write_) - delay;
        const double wrapped = at < 0 ? at + static_cast<double>(buffer_.size()) : at;
        const auto i = static_cast<std::size_t>(wrapped);
        const double frac = wrapped - std::floor(wrapped);
        const double a = buffer_[i % buffer_.size()];
        const double b = buffer_[(i + 1) % buffer_.size()];
        return a + (b - a) * frac;
    }
    void write(double value) {
        buffer_[write_] = value;
        write_ = (write_ + 1) % buffer_.size();
    }

private:
    std::vector<double> buffer_;
    std::size_t write_ = 0;
};

}  // namespace bh::assetgen

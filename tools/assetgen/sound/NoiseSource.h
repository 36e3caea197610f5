#pragma once
// Seeded white noise (xorshift64*), the same sequence for the same seed on every machine.

#include <cstdint>

namespace bh::assetgen {

class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state_ == 0) state_ = 1;
    }
    // Uniform in [0, 1).
    double uniform() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) * (1.0 / 9007199254740992.0);
    }
    // Uniform in [-1, 1).
    double next() { return 2 * uniform() - 1; }

private:
    std::uint64_t state_;
};

}  // namespace bh::assetgen

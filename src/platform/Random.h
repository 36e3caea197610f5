#pragma once
// Seeded random numbers. The game keeps one generator per purpose (simulation, presentation).

#include <cstdint>

namespace pf {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    // Uniform in [0, 1).
    double next();
    // Uniform integer in [0, n); 0 when n <= 0.
    int below(int n);

    // Equal generators draw the same numbers from now on.
    bool operator==(const Random&) const = default;

private:
    std::uint64_t state_[4] = {};
};

// The minimal standard generator (multiplier 16807, modulus 2^31 - 1).
class ParkMiller {
public:
    explicit ParkMiller(std::uint32_t seed = 1) : seed_(seed == 0 ? 1 : seed) {}
    // The next raw value in [1, 2^31 - 2].
    std::uint32_t nextInt();
    // The next value in (0, 1).
    double nextDouble();
    std::uint32_t seed() const { return seed_; }

private:
    std::uint32_t seed_;
};

}  // namespace pf

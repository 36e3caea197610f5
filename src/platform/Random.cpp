/*
 * Provides two seeded generators. Random keeps four 64-bit state words, fills them from the seed
 * through splitMix, and advances them on every draw. ParkMiller keeps a single 31-bit
 * multiplicative state and returns it as each raw value.
 */
#include "platform/Random.h"

namespace pf {
namespace {

// Advances x by a fixed step and returns a scrambled copy. setSeed calls it four times to fill the
// state from one seed.
std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie between 1 and 63; the callers use 7 and 45.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::setSeed(std::uint64_t seed) {
    for (auto& word : state_) word = splitMix(seed);
}

// xoshiro256** : small, fast and identical on every platform.
double Random::next() {
    // The output comes from state_[1] before the state words are updated below.
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    // Uses the top 53 bits scaled by 2^-53, so the largest result is 1 - 2^-53, which is below 1.
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

int Random::below(int n) {
    if (n <= 0) return 0;
    const int value = static_cast<int>(next() * n);
    // The product can round up to n: with n = 3, the largest draw times 3 rounds to exactly 3.0,
    // and this clamps it to 2.
    return value < n ? value : n - 1;
}

std::uint32_t ParkMiller::nextInt() {
    // The product needs 64 bits, since the seed is below 2^31 and 16807 is below 2^15. A seed that
    // is not 0 modulo the modulus never becomes 0.
    seed_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed_) * 16807u) % 2147483647u);
    return seed_;
}

// The raw value is in [1, 2^31 - 2], so the result is strictly between 0 and 1.
double ParkMiller::nextDouble() { return nextInt() / 2147483647.0; }

}  // namespace pf

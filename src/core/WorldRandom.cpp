/*
 * Keeps the two world random sources as function-local statics, created on first use. The
 * simulation source starts from kStartSeed, and the presentation source from that seed XOR a fixed
 * salt. seed() restarts both while keeping that relation. The registration's reset goes back to
 * kStartSeed, and atStart checks both sources against freshly made ones.
 */
#include "core/WorldRandom.h"

#include "core/ServiceRegistry.h"

namespace bh {

namespace {

// Because of the XOR, the presentation source never repeats the simulation source's sequence when
// both are seeded from the same value.
constexpr std::uint64_t kPresentationSalt = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kStartSeed = 1;

}  // namespace

pf::Random& WorldRandom::simulation() {
    static pf::Random random(kStartSeed);
    return random;
}

pf::Random& WorldRandom::presentation() {
    static pf::Random random(kStartSeed ^ kPresentationSalt);
    return random;
}

void WorldRandom::seed(std::uint64_t value) {
    simulation().setSeed(value);
    presentation().setSeed(value ^ kPresentationSalt);
}

namespace {

// The game reseeds the sources itself at every reset, with its own seed.
const ServiceRegistration kRegistration({
    .name = "WorldRandom",
    .reset = [] { WorldRandom::seed(kStartSeed); },
    .atStart =
        [] {
            // This counts as at start only while both sources compare equal to newly seeded
            // generators, so a single draw from either one makes it false.
            return WorldRandom::simulation() == pf::Random(kStartSeed) &&
                   WorldRandom::presentation() == pf::Random(kStartSeed ^ kPresentationSalt);
        },
});

}  // namespace

}  // namespace bh

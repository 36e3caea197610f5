#include "core/WorldRandom.h"

namespace bh {

namespace {
constexpr std::uint64_t kPresentationSalt = 0x9E3779B97F4A7C15ull;
}  // namespace

pf::Random& WorldRandom::simulation() {
    static pf::Random random(1);
    return random;
}

pf::Random& WorldRandom::presentation() {
    static pf::Random random(1 ^ kPresentationSalt);
    return random;
}

void WorldRandom::seed(std::uint64_t value) {
    simulation().setSeed(value);
    presentation().setSeed(value ^ kPresentationSalt);
}

}  // namespace bh

// The random player on every shipped map, with the per-frame invariants and the resource ledger
// on (the harness fails the test at the first broken frame). CI runs a few thousand frames;
// scripts/soak-crew runs long ones through BRENHAVLIN_SOAK_FRAMES and BRENHAVLIN_SOAK_SEEDS.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "grid/Station.h"
#include "support/RandomPlayer.h"
#include "support/SimHarness.h"

namespace bh {
namespace {

int fromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr) return fallback;
    const int value = std::atoi(text);
    return value > 0 ? value : fallback;
}

void play(SimHarness& h, std::uint64_t seed, int frames) {
    RandomPlayer player(h, seed);
    for (int frame = 0; frame < frames && !::testing::Test::HasFailure(); ++frame) {
        player.act();
        h.frame();
    }
    const RandomPlayer::Tally& tally = player.tally();
    EXPECT_GT(tally.placed + tally.removed + tally.cancelled, 0);
}

TEST(RandomPlayerTest, EveryShippedMapHoldsUpUnderARandomPlayer) {
    const int frames = fromEnvironment("BRENHAVLIN_SOAK_FRAMES", 3000);
    const int seeds = fromEnvironment("BRENHAVLIN_SOAK_SEEDS", 1);
    for (const char* map : {"map", "map_plus", "map_zen"}) {
        for (int seed = 1; seed <= seeds && !HasFailure(); ++seed) {
            SCOPED_TRACE(std::string(map) + " seed " + std::to_string(seed));
            SimHarness::Options options;
            options.seed = static_cast<std::uint64_t>(seed);
            SimHarness h(map, options);
            play(h, static_cast<std::uint64_t>(seed) * 7919, frames);
        }
    }
}

TEST(RandomPlayerTest, ASeedGivesOneGame) {
    const auto run = [](std::uint64_t seed) {
        SimHarness::Options options;
        options.seed = seed;
        SimHarness h("map", options);
        play(h, 5, 3000);
        return h.stateText();
    };
    const std::string first = run(3);
    EXPECT_TRUE(first == run(3)) << "two runs of one seed differ";
    EXPECT_NE(first, run(4));
}

}  // namespace
}  // namespace bh

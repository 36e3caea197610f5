// The random player on every shipped map, with the per-frame invariants and the resource ledger
// on (the harness fails the test at the first broken frame). CI runs a short slice of each map;
// scripts/soak-crew runs long ones through BRENHAVLIN_SOAK_FRAMES and BRENHAVLIN_SOAK_SEEDS, and a
// run of 20 minutes of game time or more must have seen every room type built and every job worked.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/RandomPlayer.h"
#include "support/SimHarness.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

constexpr int kLongRun = 20 * 60 * 60;  // frames: 20 minutes of game time

int fromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr) return fallback;
    const int value = std::atoi(text);
    return value > 0 ? value : fallback;
}

// What the run has shown, one line for the soak log.
std::string summary(SimHarness& h, const RandomPlayer& player) {
    const RandomPlayer::Tally& tally = player.tally();
    std::string line = "placed " + std::to_string(tally.placed) + ", removed " + std::to_string(tally.removed) +
                       ", moved " + std::to_string(tally.moved) + ", minions made " +
                       std::to_string(h.effects().count(Sfx::minion_spawn)) + ", killed " +
                       std::to_string(tally.killed) + ", crew " + std::to_string(h.station().numMinions) + ", rooms " +
                       std::to_string(h.station().rooms.size()) + "; built:";
    for (int type = 0; type < kCellTypeCount; ++type) {
        if (player.builtTypesSeen()[static_cast<std::size_t>(type)])
            line += " " + std::string(cellTypeName(static_cast<CellType>(type)));
    }
    line += "; worked:";
    for (int kind = 0; kind < kTaskTypeCount; ++kind) {
        if (player.workingJobsSeen()[static_cast<std::size_t>(kind)])
            line += " " + std::string(taskTypeName(static_cast<TaskType>(kind)));
    }
    return line;
}

void play(SimHarness& h, std::uint64_t seed, int frames) {
    RandomPlayer player(h, seed);
    for (int frame = 0; frame < frames && !::testing::Test::HasFailure(); ++frame) {
        player.act();
        h.frame();
    }
    const RandomPlayer::Tally& tally = player.tally();
    EXPECT_GT(tally.placed + tally.removed + tally.cancelled, 0);
    if (frames < kLongRun) return;
    std::printf("%s\n", summary(h, player).c_str());
    for (const CellType type : BuildManager::cellTypes) {
        EXPECT_TRUE(player.builtTypesSeen()[static_cast<std::size_t>(type)]) << cellTypeName(type) << " never built";
    }
    for (const TaskType kind : kTaskTypes) {
        EXPECT_TRUE(player.workingJobsSeen()[static_cast<std::size_t>(kind)]) << taskTypeName(kind) << " never worked";
    }
}

TEST(RandomPlayerTest, EveryShippedMapHoldsUpUnderARandomPlayer) {
    const int frames = fromEnvironment("BRENHAVLIN_SOAK_FRAMES", 4000);
    const int seeds = fromEnvironment("BRENHAVLIN_SOAK_SEEDS", 1);
    for (const char* map : {"map", "map_plus", "map_zen"}) {
        for (int seed = 1; seed <= seeds && !HasFailure(); ++seed) {
            SCOPED_TRACE(std::string(map) + " seed " + std::to_string(seed));
            SimHarness::Options options;
            options.seed = static_cast<std::uint64_t>(seed);
            // The economy alone: its small random crews would fall to the first worms before every
            // job got its turn (the waves have their own soak, WaveSoakTest).
            options.waves = false;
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

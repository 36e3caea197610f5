// The defending player and the enemy waves together, at fast forward, on the normal and plus maps,
// with the per-frame invariants and the resource ledger on (the harness fails the test at the
// first broken frame). A lost game is followed by a new one, as the player would start it from the
// menu. The player keeps the pace it has at normal speed (it decides as often per game second).
// In every half hour of game time the player builds for 20 minutes and then, for 10, only moves
// its crew to arms and back, so the station stops growing while the waves go on: what the world
// keeps then shows in the lines the test prints (game time, wall time, resident memory, world
// objects of this game and the last, and the station and waves of the moment). At the end each
// run (map and seed) prints the highest wave it reached and the games it lost, with when.
// CI runs a short soak per map and a short game that proves the defence still holds;
// scripts/soak-waves runs hours through BRENHAVLIN_WAVE_SOAK_SECONDS, BRENHAVLIN_WAVE_SOAK_SEEDS,
// BRENHAVLIN_WAVE_SOAK_REPORT and BRENHAVLIN_WAVE_SOAK_MIN_WAVE.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "support/DefendingPlayer.h"
#include "support/ProcessMemory.h"
#include "support/SimHarness.h"
#include "world/actors/EnemyManager.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

double fromEnvironment(const char* name, double fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr) return fallback;
    const double value = std::atof(text);
    return value > 0 ? value : fallback;
}

constexpr double kCycle = 1800;  // game seconds: building, then only defending
constexpr double kBuilding = 1200;

struct Loss {
    double gameSeconds;
    int wave;
};

struct SoakTally {
    int games = 1;
    int highestWave = -1;
    int enemiesKilled = 0;
    int minionsLost = 0;
    int crewShots = 0;
    std::vector<Loss> losses;
};

SimHarness::Options fastForward(int mode, std::uint64_t seed) {
    SimHarness::Options options;
    options.mode = mode;
    options.seed = seed;
    options.gameSpeed = Settings::getFastForwardSpeed();
    return options;
}

// Player decisions per frame: as many as it makes in the same game time at normal speed.
int decisionsPerFrame(const SimHarness::Options& options) {
    return static_cast<int>(std::lround(options.gameSpeed / Settings::DEFAULT_GAME_SPEED));
}

int crewOf(const Station& station) { return station.numMinions; }

SoakTally soak(const char* map, int mode, std::uint64_t seed, double gameSeconds, double reportEvery) {
    using Clock = std::chrono::steady_clock;
    const SimHarness::Options options = fastForward(mode, seed);
    SimHarness h(map, options);
    DefendingPlayer player(h, seed * 7919);
    const int decisions = decisionsPerFrame(options);
    SoakTally tally;
    const Clock::time_point start = Clock::now();
    double nextReport = 0;
    const auto holding = [&] { return std::fmod(h.gameSeconds(), kCycle) >= kBuilding; };
    const auto report = [&] {
        const Station& station = h.station();
        std::printf(
            "soak %s seed %llu: game %6.0f s %-9s wall %6.1f s  rss %7.1f MB  objects %7zu + %7zu  "
            "rooms %3zu  crew %3d  enemies %3zu  wave %3d  games %d  enemies killed %d  minions "
            "lost %d  crew shots %d\n",
            map, static_cast<unsigned long long>(seed), h.gameSeconds(), holding() ? "defending" : "building",
            std::chrono::duration<double>(Clock::now() - start).count(), test::residentMegabytes(),
            WorldArena::currentCount(), WorldArena::previousCount(), station.rooms.size(), crewOf(station),
            station.enemies.size(), h.enemies().get_wave(), tally.games, tally.enemiesKilled, tally.minionsLost,
            tally.crewShots);
        std::fflush(stdout);
    };
    const auto countAndForget = [&] {
        for (const SimHarness::Sound& sound : h.sounds()) {
            if (sound.sfx == Sfx::flyer_die) ++tally.enemiesKilled;
            if (sound.sfx == Sfx::minion_die) ++tally.minionsLost;
            if (sound.sfx == Sfx::minion_fire) ++tally.crewShots;
        }
        h.forgetObservations();
    };
    while (h.gameSeconds() < gameSeconds && !::testing::Test::HasFailure()) {
        for (int k = 0; k < decisions; ++k) {
            if (holding()) {
                player.defendOnly();
            } else {
                player.act();
            }
        }
        h.frame();
        tally.highestWave = std::max(tally.highestWave, h.enemies().get_wave());
        if (!h.station().alive()) {
            tally.losses.push_back({h.gameSeconds(), h.enemies().get_wave()});
            countAndForget();
            h.newGame();
            ++tally.games;
        }
        if (h.frameNumber() % 3600 == 0) countAndForget();
        if (h.gameSeconds() >= nextReport) {
            report();
            nextReport += reportEvery;
        }
    }
    countAndForget();
    report();
    std::string lost;
    for (const Loss& loss : tally.losses) {
        lost += " (at " + std::to_string(std::lround(loss.gameSeconds)) + " s, wave " + std::to_string(loss.wave) + ")";
    }
    std::printf("soak %s seed %llu: %.0f s of game time, highest wave %d, %zu games lost%s\n", map,
                static_cast<unsigned long long>(seed), h.gameSeconds(), tally.highestWave, tally.losses.size(),
                lost.c_str());
    std::fflush(stdout);
    return tally;
}

TEST(WaveSoakTest, TheDefendingPlayerAndTheWavesHoldUpTogetherAtFastForward) {
    const double gameSeconds = fromEnvironment("BRENHAVLIN_WAVE_SOAK_SECONDS", 1200);
    const int seeds = static_cast<int>(fromEnvironment("BRENHAVLIN_WAVE_SOAK_SEEDS", 1));
    const double reportEvery = fromEnvironment("BRENHAVLIN_WAVE_SOAK_REPORT", 300);
    const int minWave = static_cast<int>(fromEnvironment("BRENHAVLIN_WAVE_SOAK_MIN_WAVE", 1));
    const struct {
        const char* map;
        int mode;
    } maps[] = {{"map", 0}, {"map_plus", 1}};
    for (const auto& m : maps) {
        for (int seed = 1; seed <= seeds && !HasFailure(); ++seed) {
            SCOPED_TRACE(std::string(m.map) + " seed " + std::to_string(seed));
            const SoakTally tally = soak(m.map, m.mode, static_cast<std::uint64_t>(seed), gameSeconds, reportEvery);
            EXPECT_GE(tally.highestWave, minWave) << "the highest wave reached";
            EXPECT_GT(tally.enemiesKilled + tally.minionsLost, 0) << "and fought";
        }
    }
}

// The defence must not rot: on the normal map the defending player grows its crew, calls it to
// arms and outlasts the first worm waves without losing the game.
TEST(WaveSoakTest, TheDefendingPlayerOutlastsTheFirstWormWavesOnTheNormalMap) {
    constexpr int kWave = 3;
    const SimHarness::Options options = fastForward(0, 1);
    SimHarness h("map", options);
    DefendingPlayer player(h, 7919);
    const int decisions = decisionsPerFrame(options);
    while (h.enemies().get_wave() < kWave && h.gameSeconds() < 1800 && h.station().alive() && !HasFailure()) {
        for (int k = 0; k < decisions; ++k) player.act();
        h.frame();
        h.forgetObservations();
    }
    EXPECT_TRUE(h.station().alive()) << "lost at " << h.gameSeconds() << " s in wave " << h.enemies().get_wave();
    EXPECT_GE(h.enemies().get_wave(), kWave) << "after " << h.gameSeconds() << " s";
    EXPECT_GE(crewOf(h.station()), 4) << "the quarters grew the crew";
    EXPECT_GT(player.tally().calledToArms, 0);
}

}  // namespace
}  // namespace bh

// The random player and the enemy waves together, at fast forward, on the normal and plus maps,
// with the per-frame invariants and the resource ledger on (the harness fails the test at the
// first broken frame). A lost game is followed by a new one, as the player would start it from the
// menu. The player keeps the pace it has at normal speed (it decides as often per game second),
// and the crew defends itself through the real weapons rooms and job. In every half hour of game
// time the player acts for 20 minutes and then holds still for 10, so the station stops growing while the waves go on:
// what the world keeps then shows in the lines the test prints (game time, wall time, resident memory, world objects of
// this game and the last, and the station and waves of the moment). CI runs twenty minutes of game time per map;
// scripts/soak-waves runs hours through BRENHAVLIN_WAVE_SOAK_SECONDS and BRENHAVLIN_WAVE_SOAK_SEEDS.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "actors/EnemyManager.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "grid/Station.h"
#include "support/ProcessMemory.h"
#include "support/RandomPlayer.h"
#include "support/SimHarness.h"

namespace bh {
namespace {

double fromEnvironment(const char* name, double fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr) return fallback;
    const double value = std::atof(text);
    return value > 0 ? value : fallback;
}

constexpr double kCycle = 1800;  // game seconds: acting, then holding still
constexpr double kActing = 1200;

struct SoakTally {
    int games = 1;
    int highestWave = -1;
    int enemiesKilled = 0;
    int minionsLost = 0;
    int crewShots = 0;
};

void soak(const char* map, int mode, std::uint64_t seed, double gameSeconds, double reportEvery) {
    using Clock = std::chrono::steady_clock;
    SimHarness::Options options;
    options.mode = mode;
    options.seed = seed;
    options.gameSpeed = Settings::getFastForwardSpeed();
    SimHarness h(map, options);
    RandomPlayer player(h, seed * 7919, true, true);
    const auto decisionsPerFrame = static_cast<int>(std::lround(options.gameSpeed / Settings::DEFAULT_GAME_SPEED));
    SoakTally tally;
    const Clock::time_point start = Clock::now();
    double nextReport = 0;
    const auto holding = [&] { return std::fmod(h.gameSeconds(), kCycle) >= kActing; };
    const auto report = [&] {
        const Station& station = h.station();
        std::printf(
            "soak %s seed %llu: game %6.0f s %-7s wall %6.1f s  rss %7.1f MB  objects %7zu + %7zu  "
            "rooms %3zu  minions %3zu  enemies %3zu  wave %3d  games %d  enemies killed %d  minions "
            "lost %d  crew shots %d\n",
            map, static_cast<unsigned long long>(seed), h.gameSeconds(), holding() ? "holding" : "acting",
            std::chrono::duration<double>(Clock::now() - start).count(), test::residentMegabytes(),
            WorldArena::currentCount(), WorldArena::previousCount(), station.rooms.size(), station.minions.size(),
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
        for (int k = 0; k < decisionsPerFrame && !holding(); ++k) player.act();
        h.frame();
        tally.highestWave = std::max(tally.highestWave, h.enemies().get_wave());
        if (!h.station().alive()) {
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
    EXPECT_GE(tally.highestWave, 1) << "the worms came";
    EXPECT_GT(tally.enemiesKilled + tally.minionsLost, 0) << "and fought";
}

TEST(WaveSoakTest, TheRandomPlayerAndTheWavesHoldUpTogetherAtFastForward) {
    const double gameSeconds = fromEnvironment("BRENHAVLIN_WAVE_SOAK_SECONDS", 1200);
    const int seeds = static_cast<int>(fromEnvironment("BRENHAVLIN_WAVE_SOAK_SEEDS", 1));
    const double reportEvery = fromEnvironment("BRENHAVLIN_WAVE_SOAK_REPORT", 300);
    const struct {
        const char* map;
        int mode;
    } maps[] = {{"map", 0}, {"map_plus", 1}};
    for (const auto& m : maps) {
        for (int seed = 1; seed <= seeds && !HasFailure(); ++seed) {
            SCOPED_TRACE(std::string(m.map) + " seed " + std::to_string(seed));
            soak(m.map, m.mode, static_cast<std::uint64_t>(seed), gameSeconds, reportEvery);
        }
    }
}

}  // namespace
}  // namespace bh

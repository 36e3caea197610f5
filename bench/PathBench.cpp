// Path searches and distance look-ups per second on the generated large station (LargeStation.h).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "LargeStation.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/headless/ManualClock.h"
#include "world/grid/Cell.h"
#include "world/grid/GridManager.h"
#include "world/grid/LevelData.h"
#include "world/grid/Pathfinder.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace {

using bench::LargeStation;
using bh::Cell;

const LargeStation& largeStation() {
    static const LargeStation station(*bh::WorldArena::make<bh::Station>());
    return station;
}

struct Pair {
    const Cell* from;
    const Cell* to;
};

// `count` pairs drawn from two lists, the same on every run.
std::vector<Pair> pairsOf(const std::vector<Cell*>& from, const std::vector<Cell*>& to, int count) {
    pf::Random random(11);
    std::vector<Pair> pairs;
    for (int i = 0; i < count; ++i) {
        pairs.push_back({from[static_cast<std::size_t>(random.below(static_cast<int>(from.size())))],
                         to[static_cast<std::size_t>(random.below(static_cast<int>(to.size())))]});
    }
    return pairs;
}

// The first `count` of a list, spread over it.
std::vector<Cell*> spread(const std::vector<Cell*>& cells, int count) {
    std::vector<Cell*> chosen;
    for (int i = 0; i < count; ++i) chosen.push_back(cells[cells.size() * static_cast<std::size_t>(i) / count]);
    return chosen;
}

void finish(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(largeStation().label());
}

// A walking minion's route between two room entrances.
void BM_PathSearch(benchmark::State& state) {
    const LargeStation& world = largeStation();
    pf::ManualClock clock;
    bh::Pathfinder pathfinder(*world.station, clock);
    const std::vector<Pair> pairs = pairsOf(world.entrances, world.entrances, 512);
    std::size_t next = 0;
    std::size_t steps = 0;
    for (auto _ : state) {
        const Pair& pair = pairs[next++ % pairs.size()];
        const auto route = pathfinder.pathfind(*pair.from, *pair.to);
        steps += route ? route->size() : 0;
        benchmark::DoNotOptimize(route);
    }
    state.counters["cells_per_route"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    finish(state);
}
BENCHMARK(BM_PathSearch);

// A stuck minion asking again every frame for a route that does not exist (after the first
// search, which goes through everything reachable).
void BM_PathSearchNoRoute(benchmark::State& state) {
    const LargeStation& world = largeStation();
    pf::ManualClock clock;
    bh::Pathfinder pathfinder(*world.station, clock);
    const std::vector<Pair> pairs = pairsOf(spread(world.corridors, 16), world.cutOff, 64);
    std::size_t next = 0;
    for (auto _ : state) {
        const Pair& pair = pairs[next++ % pairs.size()];
        benchmark::DoNotOptimize(pathfinder.pathfind(*pair.from, *pair.to));
    }
    finish(state);
}
BENCHMARK(BM_PathSearchNoRoute);

// Room scoring: lengths from the minions' cells to room entrances. `fresh` advances the clock past
// the expiry after every pass, so every look-up misses the cache and is answered from the
// breadth-first search of its origin; otherwise the look-ups after the first pass hit the cache.
void distanceLookups(benchmark::State& state, int origins, bool fresh) {
    const LargeStation& world = largeStation();
    pf::ManualClock clock;
    bh::Pathfinder pathfinder(*world.station, clock);
    const std::vector<Pair> pairs = pairsOf(spread(world.corridors, origins), world.entrances, 4096);
    for (const Pair& pair : pairs) pathfinder.measure(*pair.from, *pair.to);
    std::size_t next = 0;
    for (auto _ : state) {
        if (fresh && next % pairs.size() == 0) clock.advance(30001);
        const Pair& pair = pairs[next++ % pairs.size()];
        benchmark::DoNotOptimize(pathfinder.measure(*pair.from, *pair.to));
    }
    finish(state);
}

void BM_DistanceCached(benchmark::State& state) { distanceLookups(state, 64, false); }
BENCHMARK(BM_DistanceCached);

void BM_DistanceFromKnownOrigins(benchmark::State& state) { distanceLookups(state, 64, true); }
BENCHMARK(BM_DistanceFromKnownOrigins);

// More origins than the path finder keeps searches for: nearly every look-up runs a search.
void BM_DistanceFromNewOrigins(benchmark::State& state) { distanceLookups(state, 4096, true); }
BENCHMARK(BM_DistanceFromNewOrigins);

// A room added, completed or removed: the walk graph is rebuilt before the next look-up.
void BM_DistanceAfterStationChange(benchmark::State& state) {
    const LargeStation& world = largeStation();
    pf::ManualClock clock;
    bh::Pathfinder pathfinder(*world.station, clock);
    const std::vector<Pair> pairs = pairsOf(world.corridors, world.entrances, 4096);
    std::size_t next = 0;
    for (auto _ : state) {
        pathfinder.topologyChanged();
        clock.advance(30001);
        const Pair& pair = pairs[next++ % pairs.size()];
        benchmark::DoNotOptimize(pathfinder.measure(*pair.from, *pair.to));
    }
    finish(state);
}
BENCHMARK(BM_DistanceAfterStationChange);

}  // namespace

// Path searches and distance look-ups per second on a generated large station: a lattice of
// corridors 217 cells square with a core in the middle, material fields, a few corridor cells cut
// off from the rest, and a few hundred rooms of four cells, most of them built, every room joined
// to a corridor by its one door.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "grid/Cell.h"
#include "grid/GridManager.h"
#include "grid/LevelData.h"
#include "grid/Pathfinder.h"
#include "grid/Room.h"
#include "grid/Station.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/headless/ManualClock.h"

namespace {

using bh::Cell;
using bh::CellType;

constexpr int kSize = 217;  // level pixels per side
constexpr int kBlock = 6;   // a corridor every 6 cells, 5 x 5 free cells between them
constexpr int kBlocks = (kSize - 1) / kBlock;
constexpr std::uint32_t kOpaque = 0xFF000000u;

int toStation(int pixel) { return static_cast<int>(std::floor(pixel - kSize * 0.5)); }

struct LargeStation {
    bh::Station* station = nullptr;
    std::vector<Cell*> entrances;  // one per built room
    std::vector<Cell*> cutOff;     // corridor cells without links: no route leads there
    std::vector<Cell*> corridors;
    int rooms = 0;

    LargeStation() {
        pf::setLogSink([](const std::string&) {});
        bh::WorldRandom::seed(7);
        pf::Random random(7);

        // The level: corridors on the lattice lines, a 2 x 2 core in the middle block, a material
        // field in the middle of some blocks.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSize) * kSize, kOpaque);
        const auto paint = [&](int px, int py, std::uint32_t colour) {
            pixels[static_cast<std::size_t>(py) * kSize + px] = kOpaque | colour;
        };
        for (int p = 0; p < kSize; ++p) {
            for (int q = 0; q < kSize; ++q) {
                if (p % kBlock == 0 || q % kBlock == 0) paint(p, q, bh::GridManager::kCorridorColour);
            }
        }
        const int middle = kBlocks / 2 * kBlock + 1;
        for (int dx = 0; dx < 2; ++dx) {
            for (int dy = 0; dy < 2; ++dy) paint(middle + dx, middle + dy, bh::GridManager::kCoreColour);
        }
        std::vector<std::pair<int, int>> roomBlocks;
        for (int bx = 0; bx < kBlocks; ++bx) {
            for (int by = 0; by < kBlocks; ++by) {
                const int px = bx * kBlock + 1;
                const int py = by * kBlock + 1;
                if (px == middle && py == middle) continue;
                const int roll = random.below(100);
                if (roll < 10) {
                    paint(px + 2, py + 2, bh::GridManager::kFieldColour);
                } else if (roll < 12) {
                    paint(px + 2, py + 2, bh::GridManager::kCorridorColour);  // a corridor cut off
                } else if (roll < 42) {
                    roomBlocks.emplace_back(px, py);
                }
            }
        }
        const pf::Bitmap level(kSize, kSize, pixels);
        bh::LevelData::setLoader([level](const std::string&) { return level; });
        station = bh::WorldArena::make<bh::Station>();
        bh::GridManager::createStation(*station, "generated");
        // A grown station owns its corridors: every room then gets exactly one door.
        for (Cell* cell : station->cellsOrdered()) cell->enemy = false;

        const CellType types[] = {CellType::reactor, CellType::garden, CellType::kitchen,
                                  CellType::barrack, CellType::weapon, CellType::floor};
        for (const auto& [px, py] : roomBlocks) {
            // A 2 x 2 room in one corner of the block, against two corridors.
            const int cornerX = px + (random.below(2) == 0 ? 0 : 3);
            const int cornerY = py + (random.below(2) == 0 ? 0 : 3);
            const CellType type = types[random.below(6)];
            bh::Room* room = place(type, toStation(cornerX), toStation(cornerY));
            if (room == nullptr) continue;
            ++rooms;
            if (random.below(10) < 9) {
                room->completeConstruction();
                entrances.push_back(room->entrance);
            }
        }
        for (Cell* cell : station->cellsOrdered()) {
            if (cell->type != CellType::floor || station->getRoom(cell->x, cell->y) != nullptr) continue;
            if (cell->hasLinks()) {
                corridors.push_back(cell);
            } else {
                cutOff.push_back(cell);
            }
        }
    }

    // Places a room the way the build flow does; none when it gets no door.
    bh::Room* place(CellType type, int x, int y) {
        auto* room = bh::WorldArena::make<bh::Room>(type, 0);
        for (int dx = 0; dx < 2; ++dx) {
            for (int dy = 0; dy < 2; ++dy) room->set(x + dx, y + dy, bh::WorldArena::make<Cell>(type));
        }
        bh::GridManager::mergeAndMarkDoors(*room);
        const std::optional<bh::LinkMap> links = bh::GridManager::makeLinks(*station, *room);
        if (!links) return nullptr;
        std::optional<bh::CellPos> entrance;
        std::optional<bh::CellPos> doorstep;
        for (const auto& [key, link] : *links) {
            if (!link.potentialEntrance) continue;
            entrance = link.one->getPosition();
            doorstep = link.two->getPosition();
            break;
        }
        if (!entrance) return nullptr;
        station->add(room, entrance, doorstep, *links);
        return room;
    }

    std::string label() const {
        return std::to_string(station->width()) + "x" + std::to_string(station->height()) + " cells, " +
               std::to_string(station->numCells()) + " cells in all, " + std::to_string(rooms) + " rooms";
    }
};

const LargeStation& largeStation() {
    static const LargeStation station;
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

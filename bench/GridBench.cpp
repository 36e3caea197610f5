// Position lookups and station creation on a generated large map.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/WorldArena.h"
#include "platform/Bitmap.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "world/grid/Grid.h"
#include "world/grid/GridManager.h"
#include "world/grid/LevelData.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace {

constexpr std::uint32_t kEmpty = 0xFF000000;

// A square level `size` cells wide: a 2 x 2 core in the middle, a lattice of corridors every
// fourth row and column, blocks of material fields and territory between them, and the eight
// monoliths in corridor rings around the edge.
pf::Bitmap generatedLevel(int size) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size, kEmpty);
    const auto put = [&](int x, int y, std::uint32_t rgb) {
        if (x >= 0 && y >= 0 && x < size && y < size) pixels[static_cast<std::size_t>(y) * size + x] = 0xFF000000 | rgb;
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (x % 4 == 0 || y % 4 == 0) {
                put(x, y, bh::GridManager::kCorridorColour);
            } else if ((x / 4 + y / 4) % 7 == 3) {
                put(x, y, bh::GridManager::kFieldColour);
            } else if ((x / 4 * 3 + y / 4) % 11 == 5) {
                put(x, y, bh::GridManager::kTerritoryColour);
            }
        }
    }
    const int centre = size / 2;
    for (int y = centre - 1; y <= centre; ++y) {
        for (int x = centre - 1; x <= centre; ++x) put(x, y, bh::GridManager::kCoreColour);
    }
    for (int k = 0; k < 8; ++k) {
        const int x = 6 + (k % 4) * (size / 4);
        const int y = k < 4 ? 6 : size - 7;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) put(x + dx, y + dy, bh::GridManager::kCorridorColour);
        }
        put(x, y, bh::GridManager::kFirstMonolithColour + static_cast<std::uint32_t>(k));
    }
    return pf::Bitmap(size, size, std::move(pixels));
}

bh::Station* createLargeStation(int size) {
    const pf::Bitmap level = generatedLevel(size);
    bh::LevelData::setLoader([level](const std::string&) { return std::optional<pf::Bitmap>(level); });
    const pf::LogSink previous = pf::setLogSink([](const std::string&) {});  // no spawn queue here
    auto* station = bh::WorldArena::make<bh::Station>();
    bh::GridManager::createStation(*station, "generated");
    pf::setLogSink(previous);
    bh::LevelData::resetLoader();
    return station;
}

void BM_StationCreation(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state) {
        bh::Station* station = createLargeStation(size);
        benchmark::DoNotOptimize(station);
        state.PauseTiming();
        state.counters["cells"] = station->numCells();
        bh::WorldArena::releaseAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StationCreation)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

// Lookups at random positions inside the map's bounds, about half of them empty squares.
template <bool kScan>
void lookups(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const bh::Station* station = createLargeStation(size);
    pf::Random random(5);
    std::vector<bh::CellPos> positions(4096);
    for (bh::CellPos& p : positions) p = {random.below(size) - size / 2, random.below(size) - size / 2};
    std::size_t next = 0;
    for (auto _ : state) {
        const bh::CellPos& p = positions[next++ & 4095];
        benchmark::DoNotOptimize(kScan ? station->getByScan(p.x, p.y) : station->get(p.x, p.y));
    }
    state.counters["cells"] = station->numCells();
    bh::WorldArena::releaseAll();
}

void BM_PositionLookupIndexed(benchmark::State& state) { lookups<false>(state); }
void BM_PositionLookupScan(benchmark::State& state) { lookups<true>(state); }
BENCHMARK(BM_PositionLookupIndexed)->Arg(200)->Arg(300);
BENCHMARK(BM_PositionLookupScan)->Arg(200);

// The room holding a position: the station's rooms are searched in order.
void BM_RoomAtPosition(benchmark::State& state) {
    bh::Station* station = createLargeStation(static_cast<int>(state.range(0)));
    const bh::Cell* entrance = station->rooms.back()->entrance;
    for (auto _ : state) benchmark::DoNotOptimize(station->getRoom(entrance->x, entrance->y));
    bh::WorldArena::releaseAll();
}
BENCHMARK(BM_RoomAtPosition)->Arg(200);

}  // namespace

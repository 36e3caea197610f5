// The build flow on generated stations: what one move of the piece costs (the move runs the door
// link preview), and the placement test, at a small, a medium and a large station.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/WorldRandom.h"
#include "platform/Bitmap.h"
#include "platform/Log.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/GridManager.h"
#include "world/grid/LevelData.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace {

using bh::BuildManager;
using bh::CellType;

constexpr int kBlock = 6;  // corridors run along every sixth row and column
constexpr std::uint32_t kOpaque = 0xFF000000u;

// A square map `size` pixels wide: a lattice of corridors around 5 x 5 blocks, each block holding
// 3 x 3 cells of territory in its far corner, a material field cell in every fourth block and a
// 2 x 2 core in a block near the centre. Pieces fit in the free band along two sides of a block.
pf::Bitmap generatedLevel(int size) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    auto paint = [&](int px, int py, std::uint32_t colour) {
        pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(size) + static_cast<std::size_t>(px)] =
            kOpaque | colour;
    };
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const int bx = px % kBlock;
            const int by = py % kBlock;
            if (bx == 0 || by == 0) {
                paint(px, py, bh::GridManager::kCorridorColour);
            } else if (bx >= 3 && by >= 3) {
                paint(px, py, bh::GridManager::kTerritoryColour);
            } else if ((px / kBlock + py / kBlock) % 4 == 0 && bx == 1 && by == 5) {
                paint(px, py, bh::GridManager::kFieldColour);
            }
        }
    }
    const int centre = (size / 2 / kBlock) * kBlock;
    for (int dy = 1; dy <= 2; ++dy) {
        for (int dx = 1; dx <= 2; ++dx) paint(centre + dx, centre + dy, bh::GridManager::kCoreColour);
    }
    return pf::Bitmap(size, size, std::move(pixels));
}

struct World {
    std::unique_ptr<BuildManager> build;
    int size = 0;
    int rooms = 0;

    int cellX(int px) const { return static_cast<int>(std::floor(px - size * 0.5)); }
};

// A station generated at `size` with up to `wantedRooms` pieces placed through the build flow.
World& worldOf(int size, int wantedRooms) {
    static std::map<int, World> worlds;
    World& world = worlds[size];
    if (world.build) return world;

    const pf::LogSink quiet = pf::setLogSink([](const std::string&) {});
    bh::WorldRandom::seed(1);
    bh::LevelData::setLoader([size](const std::string&) { return std::optional<pf::Bitmap>(generatedLevel(size)); });
    world.size = size;
    world.build = std::make_unique<BuildManager>();
    BuildManager& build = *world.build;
    build.reset(nullptr);
    bh::GridManager::createStation(*build.station, "generated");
    for (bh::Cell* cell : build.station->cellsOrdered()) {
        if (cell->type == CellType::floor) cell->enemy = false;
    }

    const CellType types[] = {CellType::reactor, CellType::garden,  CellType::floor,
                              CellType::kitchen, CellType::barrack, CellType::weapon};
    const int blocks = size / kBlock;
    for (int b = 0; b < blocks * blocks && world.rooms < wantedRooms; ++b) {
        const int bx = (b * 7) % blocks;  // spread over the map rather than row by row
        const int by = b / blocks;
        build.showRoom(types[world.rooms % 6]);
        build.moveRoom(world.cellX(bx * kBlock + 1), world.cellX(by * kBlock + 1));
        build.buildRoom();
        if (build.room == nullptr) {
            ++world.rooms;
            build.station->refreshWeaponRangeCells();
        } else {
            build.hideRoom();
        }
    }
    build.station->validate(true);
    bh::LevelData::resetLoader();
    pf::setLogSink(quiet);
    return world;
}

int roomsFor(int size) { return size >= 200 ? 400 : size >= 100 ? 200 : 60; }

void setCounters(benchmark::State& state, const World& world) {
    state.counters["cells"] = world.build->station->numCells();
    state.counters["rooms"] = world.rooms;
}

// One drag step: the piece moves to the next cell along a row next to a corridor, crossing placed
// rooms (overlap: no links) and open blocks (links made).
void BM_MovePiece(benchmark::State& state) {
    World& world = worldOf(static_cast<int>(state.range(0)), roomsFor(static_cast<int>(state.range(0))));
    BuildManager& build = *world.build;
    build.showRoom(CellType::reactor);
    const int first = world.cellX(0);
    const int last = world.cellX(world.size - 4);
    const int y = world.cellX(world.size / 2 / kBlock * kBlock + kBlock + 1);
    int x = first;
    for (auto _ : state) {
        build.moveRoom(x, y);
        benchmark::DoNotOptimize(build.previewLinks);
        x = x >= last ? first : x + 1;
    }
    build.hideRoom();
    setCounters(state, world);
}
BENCHMARK(BM_MovePiece)->Arg(60)->Arg(120)->Arg(240);

// The placement test where the piece may be placed (it previews again first).
void BM_CanBuild(benchmark::State& state) {
    World& world = worldOf(static_cast<int>(state.range(0)), roomsFor(static_cast<int>(state.range(0))));
    BuildManager& build = *world.build;
    build.showRoom(CellType::reactor);
    const int blocks = world.size / kBlock;
    bool placeable = false;
    for (int b = 0; b < blocks * blocks && !placeable; ++b) {
        build.moveRoom(world.cellX(b % blocks * kBlock + 1), world.cellX(b / blocks * kBlock + 1));
        placeable = build.canBuild();
    }
    if (!placeable) state.SkipWithError("no open block left");
    for (auto _ : state) benchmark::DoNotOptimize(build.canBuild());
    build.hideRoom();
    setCounters(state, world);
}
BENCHMARK(BM_CanBuild)->Arg(60)->Arg(120)->Arg(240);

}  // namespace

#include "LargeStation.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "grid/Cell.h"
#include "grid/GridManager.h"
#include "grid/LevelData.h"
#include "grid/Room.h"
#include "grid/Station.h"
#include "platform/Bitmap.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace bench {

namespace {

using bh::Cell;
using bh::CellType;

constexpr int kBlocks = (LargeStation::kSize - 1) / LargeStation::kBlock;
constexpr std::uint32_t kOpaque = 0xFF000000u;

int toStation(int pixel) { return static_cast<int>(std::floor(pixel - LargeStation::kSize * 0.5)); }

}  // namespace

LargeStation::LargeStation(bh::Station& into) : station(&into) {
    pf::setLogSink([](const std::string&) {});
    bh::WorldRandom::seed(7);
    pf::Random random(7);

    // The level: corridors on the lattice lines, a 2 x 2 core in the middle block, a material
    // field in the middle of some blocks.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSize) * kSize, kOpaque);
    const auto paint = [&](int px, int py, std::uint32_t colour) {
        pixels[static_cast<std::size_t>(py) * kSize + static_cast<std::size_t>(px)] = kOpaque | colour;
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
    std::vector<std::pair<int, int>> emptyBlocks;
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
            } else {
                emptyBlocks.emplace_back(px, py);
            }
        }
    }
    const pf::Bitmap level(kSize, kSize, pixels);
    bh::LevelData::setLoader([level](const std::string&) { return level; });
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
            built.push_back(room);
            entrances.push_back(room->entrance);
        }
    }
    for (const auto& [px, py] : emptyBlocks) freeCorners.push_back({toStation(px), toStation(py)});
    for (Cell* cell : station->cellsOrdered()) {
        if (cell->type != CellType::floor || station->getRoom(cell->x, cell->y) != nullptr) continue;
        if (cell->hasLinks()) {
            corridors.push_back(cell);
        } else {
            cutOff.push_back(cell);
        }
    }
}

bh::Room* LargeStation::place(CellType type, int x, int y) {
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

std::string LargeStation::label() const {
    return std::to_string(station->width()) + "x" + std::to_string(station->height()) + " cells, " +
           std::to_string(station->numCells()) + " cells in all, " + std::to_string(rooms) + " rooms";
}

}  // namespace bench

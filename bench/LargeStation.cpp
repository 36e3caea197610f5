#include "LargeStation.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "platform/Bitmap.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "world/grid/Cell.h"
#include "world/grid/GridManager.h"
#include "world/grid/Inventory.h"
#include "world/grid/LevelData.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bench {

namespace {

using bh::Cell;
using bh::CellType;

constexpr int kBlocks = (LargeStation::kSize - 1) / LargeStation::kBlock;
constexpr std::uint32_t kOpaque = 0xFF000000u;
// Monoliths whose upgrades bring no crew, so the crew stays as large as the benchmark made it.
constexpr std::array<std::uint32_t, 6> kMonolithColours = {0, 1, 2, 3, 5, 6};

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
    std::vector<std::pair<int, int>> fieldBlocks;
    int monoliths = 0;
    for (int bx = 0; bx < kBlocks; ++bx) {
        for (int by = 0; by < kBlocks; ++by) {
            const int px = bx * kBlock + 1;
            const int py = by * kBlock + 1;
            if (px == middle && py == middle) continue;
            const int roll = random.below(100);
            if (roll < 10) {
                paint(px + 2, py + 2, bh::GridManager::kFieldColour);
                fieldBlocks.emplace_back(px, py);
            } else if (roll < 12) {
                paint(px + 2, py + 2, bh::GridManager::kCorridorColour);  // a corridor cut off
            } else if (roll < 13 && monoliths < static_cast<int>(kMonolithColours.size())) {
                // A monolith in a ring of corridors against the lattice's corner.
                for (int dx = 0; dx < 3; ++dx) {
                    for (int dy = 0; dy < 3; ++dy) paint(px + dx, py + dy, bh::GridManager::kCorridorColour);
                }
                paint(px + 1, py + 1, bh::GridManager::kFirstMonolithColour + kMonolithColours[monoliths++]);
            } else if (roll < 28) {
                roomBlocks.emplace_back(px, py);
            } else {
                emptyBlocks.emplace_back(px, py);
            }
        }
    }
    const pf::Bitmap level(kSize, kSize, pixels);
    bh::LevelData::setLoader([level](const std::string&) { return level; });
    bh::GridManager::createStation(*station, "generated");
    // A grown station owns its corridors and monoliths: every room then gets exactly one door.
    for (Cell* cell : station->cellsOrdered()) cell->enemy = false;

    const CellType types[] = {CellType::reactor, CellType::garden, CellType::kitchen,
                              CellType::barrack, CellType::weapon, CellType::floor};
    const auto keep = [&](bh::Room* room) {
        if (room == nullptr) return;
        ++rooms;
        if (random.below(10) < 9) {
            room->completeConstruction();
            built.push_back(room);
            entrances.push_back(room->entrance);
        } else {
            sites.push_back(room);
        }
    };
    for (const auto& [px, py] : roomBlocks) {
        // A 2 x 2 room in one corner of the block, against two corridors.
        const int cornerX = px + (random.below(2) == 0 ? 0 : 3);
        const int cornerY = py + (random.below(2) == 0 ? 0 : 3);
        keep(place(types[random.below(6)], toStation(cornerX), toStation(cornerY)));
    }
    // An extractor below each field cell, its door on the lattice beneath.
    for (const auto& [px, py] : fieldBlocks) keep(place(CellType::harvester, toStation(px + 2), toStation(py + 3)));
    for (bh::Room* room : station->rooms) {
        if (room->type() == CellType::monolith) monolithRooms.push_back(room);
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
    std::optional<bh::LinkMap> links = bh::GridManager::makeLinks(*station, *room);
    if (!links) return nullptr;
    // As the build flow does: an extractor's contact with a field is no door.
    std::vector<std::string> fieldKeys;
    for (const auto& [key, link] : *links) {
        if (link.two->type != CellType::resourceMaterial) continue;
        fieldKeys.push_back(key);
        link.one->links[link.direction] = false;
        link.two->links[link.direction.opposite()] = false;
    }
    for (const std::string& key : fieldKeys) links->remove(key);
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

void LargeStation::stock() {
    for (bh::Room* room : built) {
        for (const bh::Resource resource :
             {bh::Resource::material, bh::Resource::energy, bh::Resource::food, bh::Resource::rawfood}) {
            bh::Inventory& goods = *room->inventory;
            goods.add(resource, goods.getMax(resource) - goods.get(resource), bh::ResourceFlow::produced);
        }
    }
}

bh::Room* LargeStation::queueRoom(CellType type) {
    // A stride prime to the number of blocks visits each once, spread over the station rather than
    // row by row from one side.
    constexpr std::size_t kStride = 1301;  // a prime above the most blocks the lattice has
    while (nextFreeCorner < freeCorners.size()) {
        const bh::CellPos corner = freeCorners[nextFreeCorner++ * kStride % freeCorners.size()];
        if (bh::Room* room = place(type, corner.x, corner.y)) {
            sites.push_back(room);
            ++rooms;
            return room;
        }
    }
    return nullptr;
}

std::string LargeStation::label() const {
    return std::to_string(station->width()) + "x" + std::to_string(station->height()) + " cells, " +
           std::to_string(station->numCells()) + " cells in all, " + std::to_string(rooms) + " rooms";
}

}  // namespace bench

/*
 * Poses a station some way into a game by driving the real BuildManager, then adds minions and
 * enemies to it for the scene tools. buildMidGame finishes the core if it is not built, and tries
 * room types from a fixed cycle at spots in square rings around the core's first cell. It then
 * finishes and stocks the earlier rooms, part-delivers the later ones, tops up the core's store
 * and sets research progress on up to two monoliths. addCrew and addWave are separate calls;
 * addWave reads station.core, so the station must have a core.
 */
#include "scene/MidGameStation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/CellType.h"
#include "core/Resource.h"
#include "core/TaskType.h"
#include "core/WorldArena.h"
#include "platform/Random.h"
#include "world/actors/Enemy.h"
#include "world/actors/EnemyScout.h"
#include "world/actors/EnemyWorm.h"
#include "world/actors/Minion.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/ModuleBase.h"
#include "world/tasks/BaseTask.h"
#include "world/tasks/TaskManager.h"

namespace bh::scene {

namespace {

// Indexed by attempt number modulo 12, so floor, reactor, garden and harvester come up twice per
// cycle and the other types once.
constexpr std::array<CellType, 12> kTypes = {
    CellType::floor, CellType::reactor, CellType::garden,  CellType::harvester, CellType::kitchen, CellType::barrack,
    CellType::floor, CellType::weapon,  CellType::reactor, CellType::garden,    CellType::floor,   CellType::harvester};

// Cells around (cx, cy), nearest rings first.
std::vector<std::pair<int, int>> ringsAround(int cx, int cy, int radius) {
    // Ring r holds the cells whose Chebyshev distance from the centre is exactly r: 1 cell for r=0
    // and 8r otherwise. Radius 14 gives 1 + 8·(1+…+14) = 841 cells, row by row within each ring.
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r <= radius; ++r) {
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) == r) cells.emplace_back(cx + dx, cy + dy);
            }
        }
    }
    return cells;
}

// The piece shown now placed at the first spot (and turn) where it may go.
bool placeShownPiece(BuildManager& build, const std::vector<std::pair<int, int>>& spots) {
    for (const auto& [x, y] : spots) {
        // rotateRoom runs after each failed turn and is never reset, so the next spot starts from
        // whatever turn the last one left.
        for (int turn = 0; turn < 4; ++turn) {
            build.moveRoom(x, y);
            if (build.canBuild()) {
                build.buildRoom();
                return true;
            }
            build.rotateRoom();
        }
    }
    return false;
}

// Saves age and restores it after the two 5-second updates, so growing the cells into place does
// not change the room's age.
void finish(Room& room) {
    const double age = room.age;
    room.completeConstruction();
    room.update(5);  // every cell grows into place
    room.update(5);
    room.age = age;
}

// What a finished room of each kind keeps in store.
void stock(Room& room, int index) {
    Inventory& inventory = *room.inventory;
    auto put = [&inventory](Resource resource, int count) {
        // Raises the cap to at least count before adding, so the store can hold the stock.
        inventory.setMax(resource, std::max(inventory.getMax(resource), count));
        inventory.add(resource, count);
    };
    switch (room.type()) {
        // The index varies the amounts: a reactor at index 5 gets 1 + 5%4 = 2 energy.
        case CellType::reactor: put(Resource::energy, 1 + index % 4); break;
        case CellType::garden: put(Resource::rawfood, 2 + index % 3); break;
        case CellType::kitchen:
            put(Resource::rawfood, 1);
            put(Resource::food, 2 + index % 2);
            break;
        case CellType::harvester: put(Resource::material, 1 + index % 3); break;
        case CellType::barrack: put(Resource::food, 1); break;
        case CellType::weapon: put(Resource::weapon, 1); break;
        default: break;
    }
}

// Half of each delivery, one of them complete.
void deliverSome(Room& room, int index) {
    Inventory& inventory = *room.inventory;
    // Odd indices round energy up and get one extra material. With price.energy 5, an even index
    // gets 2 energy and an odd one 3. Food is delivered in full.
    inventory.add(Resource::energy, (room.price.energy + index % 2) / 2);
    inventory.add(Resource::material, room.price.material / 2 + index % 2);
    inventory.add(Resource::food, room.price.food);
}

}  // namespace

MidGameReport buildMidGame(BuildManager& build, const MidGameOptions& options) {
    MidGameReport report;
    Station& station = *build.station;
    if (station.core == nullptr) return report;
    if (!station.core->constructed()) finish(*station.core);
    // The search centres on the first ordered core cell, not on the core's average position.
    const Cell* centre = station.core->cellsOrdered().front();
    const auto spots = ringsAround(centre->x, centre->y, options.searchRadius);

    std::vector<Room*> placed;
    // Attempts are capped at three times the target, so a crowded map ends with fewer rooms
    // instead of looping. For example, 44 rooms allow 132 attempts.
    for (int i = 0; static_cast<int>(placed.size()) < options.rooms && i < 3 * options.rooms; ++i) {
        build.showRoom(kTypes[static_cast<std::size_t>(i) % kTypes.size()]);
        // The new room is taken to be appended, so its index equals the room count before
        // building.
        const std::size_t before = station.rooms.size();
        if (!placeShownPiece(build, spots)) {
            build.hideRoom();
            continue;
        }
        placed.push_back(station.rooms[before]);
    }
    build.hideRoom();

    // If fewer rooms were placed than unfinished, this is zero or negative and every placed room
    // stays unfinished.
    const int finishing = static_cast<int>(placed.size()) - options.unfinished;
    for (int i = 0; i < static_cast<int>(placed.size()); ++i) {
        Room& room = *placed[static_cast<std::size_t>(i)];
        // Ages run 60, 61, … in placement order.
        room.age = 60 + i;
        if (i < finishing) {
            finish(room);
            stock(room, i);
            ++report.finished;
        } else {
            deliverSome(room, i);
        }
    }
    // The last placed room is prioritised only when it is one of the unfinished ones.
    if (!placed.empty() && finishing < static_cast<int>(placed.size())) build.prioritize(placed.back());

    Inventory& core = *station.core->inventory;
    const std::array<std::pair<Resource, int>, 5> coreStock = {{{Resource::rawfood, 4},
                                                                {Resource::food, 15},
                                                                {Resource::energy, 25},
                                                                {Resource::material, 7},
                                                                {Resource::weapon, 3}}};
    // Raises each core cap to at least the amount, then adds the amount on top of what the core
    // already held.
    for (const auto& [resource, count] : coreStock) {
        core.setMax(resource, std::max(core.getMax(resource), count));
        core.add(resource, count);
    }
    // Research under way at one monolith, done at another.
    int monoliths = 0;
    // Only the first two monoliths with a module, in room order, are touched: the first gets 0.6
    // and the second 1.0.
    for (Room* room : station.rooms) {
        if (room->type() != CellType::monolith || room->module == nullptr) continue;
        room->module->progress = monoliths == 0 ? 0.6 : 1.0;
        if (++monoliths == 2) break;
    }
    station.refreshWeaponRangeCells();
    station.invalidate(true);
    report.placed = static_cast<int>(placed.size());
    return report;
}

void addCrew(Station& station, int count, std::uint64_t seed) {
    // The core and the player's finished rooms; the map's monoliths lie out of reach.
    std::vector<Cell*> floor;
    for (std::size_t i = 0; i < station.rooms.size(); ++i) {
        Room* room = station.rooms[i];
        // Rooms below baseRoomCount belong to the map, apart from the core.
        const bool own = room == station.core || static_cast<int>(i) >= station.baseRoomCount;
        if (!own || !room->constructed()) continue;
        for (Cell* cell : room->cellsOrdered()) floor.push_back(cell);
    }
    // With no constructed own floor, no minions are added.
    if (floor.empty()) return;
    pf::Random random(seed);
    const std::array<TaskType, 6> jobs = {TaskType::supply,  TaskType::construction, TaskType::reactor,
                                          TaskType::weapons, TaskType::research,     TaskType::idle};
    for (int i = 0; i < count; ++i) {
        Cell* cell = floor[static_cast<std::size_t>(random.below(static_cast<int>(floor.size())))];
        auto* minion = WorldArena::make<Minion>(&station, cell);
        minion->age = random.next() * 10;
        station.addMinion(minion);
        // Jobs go round in order: minion 0 gets supply, 1 construction, and 6 supply again.
        // setTask is skipped when no task instance comes back.
        const TaskType kind = jobs[static_cast<std::size_t>(i) % jobs.size()];
        if (BaseTask* job = TaskManager::getTaskInstanceStatic(kind, *minion, station)) minion->setTask(job);
    }
}

void addWave(Station& station, int count, std::uint64_t seed) {
    // Averages the core's cells. With no cells, the wave centres on (0, 0).
    double cx = 0, cy = 0;
    int cells = 0;
    for (const Cell* cell : station.core->cellsOrdered()) {
        cx += cell->x;
        cy += cell->y;
        ++cells;
    }
    if (cells > 0) {
        cx /= cells;
        cy /= cells;
    }
    pf::Random random(seed);
    // One scout per ten worms, rounded down, made after the worms: 60 gives 6 scouts and 66
    // enemies in all.
    const int scouts = count / 10;
    for (int i = 0; i < count + scouts; ++i) {
        const double angle = random.next() * 2 * std::numbers::pi;
        const double distance = 6 + 6 * random.next();
        const double x = cx + distance * std::cos(angle), y = cy + distance * std::sin(angle);
        // Indices from count upward are the extra scouts.
        Enemy* enemy = i >= count ? static_cast<Enemy*>(WorldArena::make<EnemyScout>(x, y))
                                  : static_cast<Enemy*>(WorldArena::make<EnemyWorm>(x, y));
        station.addEnemy(enemy);
    }
}

}  // namespace bh::scene

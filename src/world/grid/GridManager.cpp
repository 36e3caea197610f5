/*
 * Builds the station's cell graph from a level image and rewires it as rooms join or change hands.
 * createStation reads the image once and has addCells turn each colour into cells.
 * mergeAndMarkDoors joins each piece inside itself, and makeLinks or Station::merge attach it to
 * the station. The core's ring of neighbours is then adopted and the monoliths are placed.
 * makeLinks keeps its links in a LinkMap keyed by getKey, and takeOwnership spreads ownership
 * along links. The material-field cache holds raw pointers into the world, so the registration
 * clears it on reset and on a new game.
 */
#include "world/grid/GridManager.h"

#include <cmath>
#include <deque>
#include <unordered_set>

#include "core/ServiceRegistry.h"
#include "core/WorldArena.h"
#include "world/grid/Core.h"
#include "world/grid/Grid.h"
#include "world/grid/LevelData.h"
#include "world/grid/LevelError.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Station.h"

namespace bh {

namespace {

// An empty optional means the cache was never built, which is not the same as a built list with no
// cells; atStart checks that no cache exists yet.
std::optional<std::vector<ResourceCell*>>& cache() {
    static std::optional<std::vector<ResourceCell*>> cells;
    return cells;
}

// The cache points into the world: a new game builds it anew.
const ServiceRegistration kRegistration({
    .name = "GridManager",
    .reset = &GridManager::clearResourceCellCache,
    .atStart = [] { return !cache().has_value(); },
    .newGame = &GridManager::clearResourceCellCache,
});

bool isCorridorOrCore(const Cell& cell) { return cell.type == CellType::floor || cell.type == CellType::core; }

// The upgrades in the order of their monolith colours 0xFFFF00 to 0xFFFF07.
constexpr std::array<Upgrade, 8> kMonolithOrder = {
    Upgrade::minionSpeed,   Upgrade::betterHarvesters, Upgrade::weaponRange,       Upgrade::delaySpawn,
    Upgrade::instabuilders, Upgrade::minionBoost,      Upgrade::infiniteMaterials, Upgrade::instantCrew};

}  // namespace

std::string GridManager::getKey(const Cell& a, const Cell& b) {
    const Cell& first = a.x < b.x ? a : b;
    const Cell& second = a.x < b.x ? b : a;
    return first.toString() + ":" + second.toString();
}

// The counts come from makeLinks. Floor-to-floor and core-to-core links are always allowed. Any
// other room cell may join a station floor only while no entrance has been counted. A harvester
// may join a material field only while nothing else has been counted, because every link that is
// not an entrance adds to resourceLinks.
bool GridManager::isLinkable(const Cell& cell, const Cell* other, int entrances, int resourceLinks) {
    if (other == nullptr) return false;
    if (cell.type == CellType::floor && other->type == CellType::floor) return true;
    if (cell.type == CellType::core && other->type == CellType::core) return true;
    if (cell.type != CellType::floor && other->type == CellType::floor && entrances == 0) return true;
    return cell.type == CellType::harvester && other->type == CellType::resourceMaterial && resourceLinks == 0;
}

// Room cells are taken in cellsOrdered order and only their door sides are tried. Each link is set
// on both cells and recorded under the pair's key.
std::optional<LinkMap> GridManager::makeLinks(Grid& station, Grid& room, bool clearDoors) {
    LinkMap links;
    int entrances = 0;
    int resourceLinks = 0;
    bool made = false;
    for (Cell* cell : room.cellsOrdered()) {
        for (const Direction d : kDirections) {
            if (!cell->potentialDoors[d]) continue;
            Cell* other = station.get(d.from(cell->getPosition()));
            if (!isLinkable(*cell, other, entrances, resourceLinks)) continue;
            cell->links[d] = true;
            other->links[d.opposite()] = true;
            // An owned corridor or core cell counts as an entrance. Every other link, even one to
            // an enemy floor, counts against later harvester links.
            const bool potentialEntrance = isCorridorOrCore(*other) && !other->enemy;
            if (potentialEntrance) {
                ++entrances;
            } else {
                ++resourceLinks;
            }
            links.set(getKey(*cell, *other), LinkRecord{cell, other, d, potentialEntrance});
            made = true;
        }
        // Done after all four sides, so a door side that found no partner also stops being a door.
        if (clearDoors) cell->potentialDoors.fill(false);
    }
    if (!made) return std::nullopt;
    return links;
}

// Runs in two passes per cell: first it links every side that has a neighbour in the same grid,
// then every side still unlinked becomes a door. Links set earlier are never cleared, so a side
// that is already linked is not marked as a door.
void GridManager::mergeAndMarkDoors(Grid& room) {
    for (Cell* cell : room.cellsOrdered()) {
        for (const Direction d : kDirections) {
            if (room.get(d.from(cell->getPosition())) != nullptr) cell->links[d] = true;
        }
        for (const Direction d : kDirections) cell->potentialDoors[d] = !cell->links[d];
    }
}

std::vector<Cell*> GridManager::getCellType(const Grid& grid, CellType type) {
    std::vector<Cell*> found;
    for (Cell* cell : grid.cellsOrdered()) {
        if (cell->type == type) found.push_back(cell);
    }
    return found;
}

// The start cell is taken over whatever its flag, but the walk spreads only into linked cells that
// are still enemy. The visited set, keyed by position, queues each cell once. A room is told once
// for every cell it has in the region.
void GridManager::takeOwnership(Station& station, Cell* start) {
    if (start == nullptr) return;
    std::deque<Cell*> queue{start};
    std::unordered_set<CellPos> visited{start->getPosition()};
    while (!queue.empty()) {
        Cell* cell = queue.front();
        queue.pop_front();
        cell->enemy = false;
        // Corridor cells belong to no room, so the lookup can be null.
        if (Room* room = station.getRoom(cell->x, cell->y)) room->takeOwnership();
        for (const Direction d : kDirections) {
            if (!cell->links[d]) continue;
            Cell* next = station.get(d.from(cell->getPosition()));
            if (next == nullptr || !next->enemy) continue;
            if (visited.insert(next->getPosition()).second) queue.push_back(next);
        }
    }
}

// Each weapon cell covers a 5 x 5 square without its corners, 21 positions. For example, a cell at
// (0,0) covers (-2,-1) but not (-2,-2). The set merges overlapping squares. If `room` is not a
// weapons room, the result is empty.
std::unordered_set<CellPos> GridManager::findWeaponCells(const Station& station, const Room* room) {
    std::unordered_set<CellPos> covered;
    for (const Room* weapons : station.rooms) {
        if (weapons->type() != CellType::weapon) continue;
        if (room != nullptr && weapons != room) continue;
        for (const Cell* cell : weapons->cellsOrdered()) {
            for (int dx = -2; dx <= 2; ++dx) {
                for (int dy = -2; dy <= 2; ++dy) {
                    if (std::abs(dx) == 2 && std::abs(dy) == 2) continue;
                    covered.insert(CellPos{cell->x + dx, cell->y + dy});
                }
            }
        }
    }
    return covered;
}

void GridManager::buildResourceCellCache(const Station& station) {
    std::vector<ResourceCell*> cells;
    for (Cell* cell : station.cellsOrdered()) {
        if (cell->type != CellType::resourceMaterial) continue;
        // The cast keeps only cells that really are ResourceCell objects; addCells makes every
        // field cell one.
        if (auto* field = dynamic_cast<ResourceCell*>(cell)) cells.push_back(field);
    }
    // Even an empty list marks the cache as built.
    cache() = std::move(cells);
}

void GridManager::clearResourceCellCache() { cache().reset(); }

const std::optional<std::vector<ResourceCell*>>& GridManager::resourceCellCache() { return cache(); }

// Every other mode, 0 and negative values included, gives "map".
std::string GridManager::levelNameFor(int gameMode) {
    if (gameMode == 1) return "map_plus";
    if (gameMode == 2) return "map_zen";
    return "map";
}

// Scans column by column, so pixel (px,py) has number px * height + py. For example, with height
// 40, pixel (2,3) is number 83 and a single match returns 84. Cells are centred on the origin:
// with width 5, px 0 goes to floor(-2.5) = -3 and px 4 goes to 1. Without a single match, the
// result is width * height.
int GridManager::addCells(const LevelData& level, Grid& grid, std::uint32_t colour, CellType type, bool notOwned,
                          int start, bool single) {
    const int width = level.width();
    int number = 0;
    for (int px = 0; px < width; ++px) {
        // The number is advanced in the loop header, so the skips below still count the pixel.
        for (int py = 0; py < level.height(); ++py, ++number) {
            if (number < start || level.getValue(px, py) != colour) continue;
            Cell* cell =
                type == CellType::resourceMaterial ? WorldArena::make<ResourceCell>() : WorldArena::make<Cell>(type);
            // Cells from the level start out built.
            cell->constructed = true;
            cell->enemy = notOwned;
            grid.set(static_cast<int>(std::floor(px - width * 0.5)),
                     static_cast<int>(std::floor(py - level.height() * 0.5)), cell);
            if (single) return number + 1;
        }
    }
    return width * level.height();
}

// Only the first pixel of the colour, in scan order, becomes the monolith, and a colour that is
// absent adds nothing. The station cells around it join its room and are linked to neighbouring
// floor or monolith cells.
void GridManager::addMonolith(const LevelData& level, Station& station, Upgrade upgrade, std::uint32_t colour) {
    auto* room = WorldArena::make<MonolithRoom>(upgrade);
    addCells(level, *room, colour, CellType::monolith, true, 0, true);
    if (room->numCells() == 0) return;
    Cell* monolith = room->cellsOrdered().front();
    station.add(room, monolith->getPosition(), CellPos{monolith->x + 1, monolith->y}, LinkMap());
    monolith->walkable = false;

    std::vector<Cell*> around;
    for (const CellPos step : eightDirections) {
        if (Cell* cell = station.get(monolith->x + step.x, monolith->y + step.y)) around.push_back(cell);
    }
    // This is the last neighbour found in clockwise order from north, which is the north-west one
    // when all eight exist.
    if (!around.empty()) around.back()->walkable = false;
    for (Cell* cell : around) {
        for (const Direction d : kDirections) {
            Cell* next = station.get(d.from(cell->getPosition()));
            if (next == nullptr || (next->type != CellType::floor && next->type != CellType::monolith)) continue;
            next->links[d.opposite()] = true;
            cell->links[d] = true;
        }
        room->set(cell->x, cell->y, cell);
    }
}

// The list is copied before the loop because core.set adds cells to the core. Cells adopted here
// are therefore not expanded again, so only one ring is taken.
void GridManager::adoptCoreSurroundings(Station& station, Core& core) {
    const std::vector<Cell*> coreCells = core.cellsOrdered();
    for (Cell* cell : coreCells) {
        for (const Direction d : kDirections) {
            Cell* next = station.get(d.from(cell->getPosition()));
            if (next == nullptr) continue;
            next->links[d.opposite()] = true;
            cell->links[d] = true;
            next->enemy = false;
            // Only cells not yet in the core are adopted. setDoorstep runs for each of them, so
            // the last one wins.
            if (core.get(next->x, next->y) == nullptr) {
                core.set(next->x, next->y, next, true);
                core.setDoorstep(next);
            }
        }
    }
}

// The order matters. Corridors and territory must be in the station before the core's surroundings
// are adopted, and monoliths look for floor neighbours that exist only after that. Corridor cells
// start not owned; those next to the core become owned in adoptCoreSurroundings.
void GridManager::createStation(Station& station, const std::string& levelName) {
    const LevelData level(levelName);

    auto* core = WorldArena::make<Core>();
    addCells(level, *core, kCoreColour, CellType::core);
    if (core->numCells() == 0) {
        throw LevelError("The level image \"" + LevelData::pathOf(levelName) + "\" has no core.");
    }
    mergeAndMarkDoors(*core);
    // Links the core's door sides to whatever the station already holds. The default clearDoors
    // then drops every door flag on the core, and the result is not used.
    makeLinks(station, *core);
    station.setCore(core);

    addCells(level, station, kFieldColour, CellType::resourceMaterial);

    Grid* corridors = WorldArena::make<Grid>();
    addCells(level, *corridors, kCorridorColour, CellType::floor, true);
    mergeAndMarkDoors(*corridors);
    station.merge(*corridors);

    Grid* territory = WorldArena::make<Grid>();
    addCells(level, *territory, kTerritoryColour, CellType::enemy, false);
    mergeAndMarkDoors(*territory);
    station.merge(*territory);

    adoptCoreSurroundings(station, *core);

    for (std::size_t k = 0; k < kMonolithOrder.size(); ++k) {
        addMonolith(level, station, kMonolithOrder[k], kFirstMonolithColour + static_cast<std::uint32_t>(k));
    }

    for (Cell* cell : station.cellsOrdered()) cell->spawnProgress = 1.0;
    // Runs after the station-wide pass, so core cells, adopted surroundings included, start
    // unspawned at 0.
    for (Cell* cell : core->cellsOrdered()) cell->spawnProgress = 0.0;
    station.postCreate();
}

}  // namespace bh

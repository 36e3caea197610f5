/*
 * Runs the station grid: rooms are added, completed and removed, minions and enemies are updated
 * and dropped when dead, upgrades change global settings, and the object graph is saved and
 * loaded. Every structural change ends in invalidate, which marks the visual and logical state
 * stale and tells the path finder its topology changed. Removing a room unlinks its cells on both
 * sides, resets its crew, moves its goods to the core and may cascade to unfinished rooms left
 * without a doorstep. A load reads the graph, checks reach, reapplies upgrades and builds a new
 * path finder; checkLoaded and crew joining then run before the objects pass to the world arena.
 */
#include "world/grid/Station.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "core/NullWorldEffects.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "save/Archive.h"
#include "save/Deserializer.h"
#include "save/Serializer.h"
#include "world/actors/Enemy.h"
#include "world/actors/Minion.h"
#include "world/actors/Spawner.h"
#include "world/grid/Core.h"
#include "world/grid/GridManager.h"
#include "world/grid/Inventory.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/Pathfinder.h"
#include "world/grid/ResourceLedger.h"
#include "world/modules/ModuleBase.h"
#include "world/tasks/BaseTask.h"

namespace bh {

namespace {

constexpr double kDeathShake = 5.0;         // frame units of screen shake when an actor dies
constexpr double kDeathParticleLife = 0.6;  // seconds

}  // namespace

// A new station starts empty through clear, with its own path finder and spawn queue; the blank
// constructor leaves the filling to a load.
Station::Station() { clear(); }

Station::Station(Blank blank) : Grid(blank) {}

WorldEffects& Station::effects() const { return effects_ != nullptr ? *effects_ : NullWorldEffects::instance(); }

// The path finder in place takes the clock too; those made later by clear and finishLoading get
// clock_ when created.
void Station::setClock(const pf::Clock* clock) {
    clock_ = clock;
    if (pathfinder != nullptr) pathfinder->setClock(clock);
}

// A station without a core counts as alive. Example: with the core 3 s old the station lives with
// no crew; at 6 s it needs numMinions above 0.
bool Station::alive() const { return core == nullptr || core->age < kAliveGrace || numMinions > 0; }

void Station::clear() {
    // Cells and contents go first, then a new path finder is made over the emptied grid with the
    // current clock.
    clearCells();
    resetContents();
    pathfinder = WorldArena::make<Pathfinder>(*this, clock_);
    spawner = WorldArena::make<Spawner>(this);
}

void Station::resetContents() {
    numMinions = 0;
    rooms.clear();
    // Each job hears of its minion's departure while the minion is still listed; after the clear
    // none would be left to report.
    for (Minion* minion : minions) {
        if (minion->task != nullptr) minion->task->leaveCrew();
    }
    minions.clear();
    enemies.clear();
    upgrades.assign(kUpgradeCount, false);
    materialsExtracted = 0;
    hasBuiltBarracks = false;
}

void Station::refreshWeaponRangeCells() { weaponRangeCells = GridManager::findWeaponCells(*this, nullptr); }

void Station::postCreate() {
    // Counted once, so every room added later counts as a player piece in roomCount.
    baseRoomCount = static_cast<int>(rooms.size());
    if (core != nullptr) core->postCreate();
}

void Station::handleConstructionComplete(Room* room) {
    // Each door link of the finished room that reaches an enemy cell hands that cell to the
    // station.
    for (const Cell* cell : room->cellsOrdered()) {
        for (const Direction d : kDirections) {
            if (!cell->links[d]) continue;
            Cell* neighbour = get(d.from(cell->getPosition()));
            if (neighbour != nullptr && neighbour->enemy) GridManager::takeOwnership(*this, neighbour);
        }
    }
    if (room->type() == CellType::barrack) hasBuiltBarracks = true;
    invalidate(true);
}

void Station::addMinionsForUpgrade(Room* room, int count, const std::function<void(Cell*, double)>& spawn) {
    double delay = 1.0;
    for (int i = 0; i < count; ++i) {
        // The gaps shrink by 1/15 s per minion: the first arrives at 1.6 s, the second at about
        // 2.13 s and the third at 2.6 s.
        delay += (1.0 - i / 6.0) * 0.4 + 0.2;
        Cell* cell = room->getRandomCell();
        // A room with no cell skips that arrival, but the delay still grows.
        if (cell != nullptr) spawn(cell, delay);
    }
}

void Station::unlockUpgrade(Upgrade upgrade, Room* room) {
    // Most upgrades set static Settings values shared by every station; the two crew upgrades act
    // only through this station's spawner and only when given a room.
    switch (upgrade) {
        case Upgrade::weaponRange: Settings::WEAPON_RANGE = Settings::WEAPON_RANGE_UPGRADE; break;
        case Upgrade::minionSpeed: Settings::MINION_MOVE_SPEED = Settings::MINION_MOVE_SPEED_UPGRADE; break;
        case Upgrade::betterHarvesters:
            Settings::HARVESTER_CONSUME_MULTIPLIER = Settings::HARVESTER_CONSUME_MULTIPLIER_UPGRADE;
            break;
        case Upgrade::delaySpawn: Settings::ENEMY_SPAWN_DELAY = Settings::ENEMY_SPAWN_DELAY_UPGRADE; break;
        case Upgrade::instabuilders:
            if (room != nullptr && spawner != nullptr) {
                addMinionsForUpgrade(room, Settings::INSTABUILDER_COUNT,
                                     [this](Cell* cell, double delay) { spawner->spawnInstabuilder(cell, delay); });
            }
            break;
        case Upgrade::minionBoost: Settings::MINION_BOOST_ENABLE = true; break;
        case Upgrade::infiniteMaterials:
            Settings::HARVESTER_CONSUME_MULTIPLIER = 0.0;
            Settings::HARVESTER_SPEED = Settings::HARVESTER_SPEED_UPGRADE;
            break;
        case Upgrade::instantCrew:
            if (room != nullptr && spawner != nullptr) {
                addMinionsForUpgrade(room, Settings::INSTANT_CREW_COUNT,
                                     [this](Cell* cell, double delay) { spawner->spawnMinion(cell, delay); });
            }
            break;
        // No flag is set for none.
        case Upgrade::none: return;
    }
    const auto index = static_cast<std::size_t>(upgrade);
    // The flags grow when an upgrade lies beyond their size, so its flag is still stored.
    if (index >= upgrades.size()) upgrades.resize(index + 1, false);
    upgrades[index] = true;
}

bool Station::remove(Room* room) {
    // The core and the monoliths belong to the map, and a room not held is not ours to take down:
    // removing either would unlink and delete cells the station still needs.
    if (room == nullptr || room == core || room->type() == CellType::monolith) return false;
    // Only a listed room is taken down, and it leaves the list before its cells go, so getRoom no
    // longer finds it.
    const auto listed = std::find(rooms.begin(), rooms.end(), room);
    if (listed == rooms.end()) return false;
    rooms.erase(listed);

    // Links are cleared on both sides: first the neighbour's link back into this cell, then all of
    // the cell's own.
    for (Cell* cell : room->cellsOrdered()) {
        for (const Direction d : kDirections) {
            if (!cell->links[d]) continue;
            const CellPos beside = d.from(cell->getPosition());
            Cell* neighbour = get(beside);
            if (neighbour == nullptr) {
                PF_LOG("linking to emtpy cell at " + beside.toString());
                continue;
            }
            neighbour->links[d.opposite()] = false;
        }
        cell->links.fill(false);
    }
    // Cells leave the grid only after every link is cleared, so the neighbour lookups above still
    // find all of them.
    for (const Cell* cell : room->cellsOrdered()) set(cell->x, cell->y, nullptr);
    // The crew is reset after the cells are gone; minions standing there are sent to the core's
    // entrance.
    resetCrewOf(*room);

    Inventory& goods = *room->inventory;
    // Raw food is lost with the room, and every other resource moves to the core; without a core
    // the goods stay in the room's inventory.
    if (goods.has(Resource::rawfood)) {
        goods.remove(Resource::rawfood, goods.get(Resource::rawfood), ResourceFlow::removalLoss);
    }
    if (core != nullptr) goods.transfer(*core->inventory);

    if (room->constructionProgress >= 1.0) {
        const auto refund = [&](Resource resource, int priceAmount) {
            // Example: a price of 7 material with a return ratio of 0.5 refunds floor(3.5) = 3;
            // amounts below 1 are not refunded.
            const int amount = static_cast<int>(std::floor(priceAmount * Settings::SELL_ROOM_RETURN_RATIO));
            if (amount >= 1 && core != nullptr) core->inventory->add(resource, amount, ResourceFlow::refund);
        };
        refund(Resource::energy, room->price.energy);
        refund(Resource::food, room->price.food);
        refund(Resource::material, room->price.material);
        effects().playSound(Sfx::room_sell);
    } else {
        effects().playSound(Sfx::room_build_cancel);
    }

    // An unfinished room whose doorstep cell has just left the grid is removed too. The recursive
    // call edits rooms, so the loop stops after it; each nested call scans again, so a whole chain
    // of such rooms goes.
    for (Room* other : rooms) {
        if (other->constructionProgress >= 1.0 || other->doorstep == nullptr) continue;
        if (get(other->doorstep->x, other->doorstep->y) == nullptr) {
            remove(other);
            break;
        }
    }
    invalidate(true);
    return true;
}

void Station::resetCrewOf(const Room& room) {
    // Minions standing on the removed cells go to the core's entrance; then, in a second pass,
    // every minion working for the room resets with no cell.
    Cell* coreEntrance = core != nullptr ? core->entrance : nullptr;
    for (const Cell* cell : room.cellsOrdered()) {
        for (Minion* minion : minions) {
            if (minion->currentCell == cell) minion->reset(coreEntrance);
        }
    }
    for (Minion* minion : minions) {
        if (minion->worksFor(room)) minion->reset(nullptr);
    }
}

void Station::validate(bool logical) {
    if (logical) {
        validLogical = true;
    } else {
        validVisual = true;
    }
}

void Station::invalidate(bool logical) {
    // Every change needs a redraw; only logical ones also make jobs and weapon coverage stale.
    validVisual = false;
    if (logical) validLogical = false;
    // Every structural change ends here: routes must see the new links, entrances and buildings.
    if (logical && pathfinder != nullptr) pathfinder->topologyChanged();
}

Room* Station::getRoom(int x, int y) const {
    for (Room* room : rooms) {
        // Rooms are searched in list order (core first), so the first room using (x, y) wins.
        if (room->getUsingGridSpace(*this, x, y) != nullptr) return room;
    }
    return nullptr;
}

void Station::add(Room* room, std::optional<CellPos> entrancePosition, std::optional<CellPos> doorstepPosition,
                  const LinkMap& links) {
    // Merging first puts the room's cells into this grid, so the link ends, the entrance and the
    // doorstep are all found by position among them.
    merge(*room);
    for (const auto& [key, link] : links) {
        // Both ends are looked up here by position, so the station's own cells get the flags; a
        // missing end is skipped.
        Cell* one = get(link.one->x, link.one->y);
        Cell* two = get(link.two->x, link.two->y);
        if (one != nullptr) one->links[link.direction] = true;
        if (two != nullptr) two->links[link.direction.opposite()] = true;
    }
    rooms.push_back(room);
    Cell* entrance = entrancePosition ? get(entrancePosition->x, entrancePosition->y) : nullptr;
    Cell* doorstep = doorstepPosition ? get(doorstepPosition->x, doorstepPosition->y) : nullptr;
    // init runs after the room is listed and linked; a monolith completes inside it, and that
    // completion reports back to this station.
    room->init(this, entrance, doorstep);
    invalidate(true);
}

void Station::setCore(Core* coreRoom) {
    // core is assigned before add, so it is already known while the room joins.
    core = coreRoom;
    // A core without cells joins with no entrance.
    const Cell* entrance = coreRoom->getRandomCell();
    std::optional<CellPos> entrancePosition;
    if (entrance != nullptr) entrancePosition = entrance->getPosition();
    add(coreRoom, entrancePosition, std::nullopt, LinkMap());
}

void Station::addEnemy(Enemy* enemy) {
    enemies.push_back(enemy);
    enemy->joinStation(*this);
}

void Station::addMinion(Minion* minion) {
    // Instant builders are no crew: they neither keep the station alive nor fill the quarters.
    if (minion->controllable()) ++numMinions;
    minions.push_back(minion);
    // The minion's job takes it into its crew at once.
    if (minion->task != nullptr) minion->task->joinCrew();
    effects().risingRain(ParticleType::minionSpawn, minion->x, minion->y);
    minion->playSpawnSound();
}

void Station::update(double dt) {
    // By index, with the size read again on each pass.
    for (std::size_t i = 0; i < rooms.size(); ++i) rooms[i]->update(dt);
    updateMinions(dt);
    updateEnemies(dt);
    if (spawner != nullptr) spawner->update(dt);
}

// From the last to the first, so a removal does not disturb the indexes still to be visited.
void Station::updateMinions(double dt) {
    // Recounted from zero each update, so kLoadedMinionCount after a load, or counts added since,
    // last only until here.
    numMinions = 0;
    for (std::size_t i = minions.size(); i-- > 0;) {
        Minion* minion = minions[i];
        minion->update(dt);
        if (minion->isAlive()) {
            if (minion->controllable()) ++numMinions;
            continue;
        }
        minions.erase(minions.begin() + static_cast<std::ptrdiff_t>(i));
        if (minion->task != nullptr) minion->task->leaveCrew();
        const Resource carried = minion->carrying;
        // A carried resource is booked as one unit lost with its carrier.
        if (ledger_ != nullptr && carried != Resource::empty) {
            ledger_->carriedChanged(*minion, carried, ResourceFlow::lostWithCarrier, -1);
        }
        minion->playDeathSound();
        effects().shake(kDeathShake);
        effects().addParticle(ParticleType::minionExplosion, minion->x, minion->y, minion->z, 0, 0, 0, 0,
                              kDeathParticleLife);
    }
}

void Station::updateEnemies(double dt) {
    for (std::size_t i = enemies.size(); i-- > 0;) {
        Enemy* enemy = enemies[i];
        enemy->update(dt);
        // Each enemy scans after its own update, even in the update in which it dies; only then is
        // it dropped.
        enemy->scan(*this);
        if (enemy->isAlive()) continue;
        enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i));
        effects().playSoundAt(Sfx::flyer_die, enemy->x, enemy->y);
        effects().shake(kDeathShake);
        effects().addParticle(ParticleType::enemyExplosion, enemy->x, enemy->y, enemy->z, 0, 0, 0, 0,
                              kDeathParticleLife);
    }
}

void Station::archive(Archive& a) {
    Grid::archive(a);
    // A load empties the lists and counters before reading, so nothing from before mixes in.
    if (a.loading()) resetContents();
    a.list("rooms", rooms);
    a.list("minions", minions);
    a.list("enemies", enemies);
    if (a.loading()) {
        // Read enemies rejoin the station here; minions join their crews only after checkLoaded,
        // in loadFromReader.
        for (Enemy* enemy : enemies) enemy->joinStation(*this);
    }
    a.ref("core", core);
    a.field("baseRoomCount", baseRoomCount);
    // A load reads the flags aside: unlocking applies each upgrade's effect again.
    std::vector<bool> savedUpgrades = upgrades;
    // On save the copy holds the current flags and is written; on load upgrades stay all false
    // until finishLoading sets them through unlockUpgrade.
    a.flags("upgrades", savedUpgrades);
    a.ref("spawner", spawner);
    a.field("materialsExtracted", materialsExtracted);
    a.field("hasBuiltBarracks", hasBuiltBarracks);
    if (a.loading()) {
        // Before anything works over the cells' positions (the weapons' coverage first).
        checkWithinReach();
        finishLoading(savedUpgrades);
    }
}

void Station::finishLoading(const std::vector<bool>& savedUpgrades) {
    // Flags beyond the known upgrades are ignored; the known ones are applied again in index order,
    // without a room, so no crew arrives a second time.
    for (int index = 0; index < kUpgradeCount && index < static_cast<int>(savedUpgrades.size()); ++index) {
        // unlockUpgrade sets each flag again as it applies the effect.
        if (savedUpgrades[static_cast<std::size_t>(index)]) unlockUpgrade(static_cast<Upgrade>(index), nullptr);
    }
    validLogical = false;
    validVisual = false;
    refreshWeaponRangeCells();
    numMinions = kLoadedMinionCount;
    // A new path finder is made over the loaded cells with the current clock.
    pathfinder = WorldArena::make<Pathfinder>(*this, clock_);
}

void Station::checkWithinReach() const {
    const std::string reach = std::to_string(kReach);
    // The station's own cells are checked first, then each room's.
    if (!cellsWithinReach()) {
        throw LoadError("a saved cell of the station lies more than " + reach + " cells from its centre");
    }
    for (const Room* room : rooms) {
        if (!room->cellsWithinReach()) {
            throw LoadError("a saved room lies more than " + reach + " cells from the station's centre");
        }
    }
}

void Station::checkLoaded() const {
    if (core == nullptr) throw LoadError("the saved station has no core");
    // The checks run in this order; the first failure throws and the rest are skipped.
    if (std::find(rooms.begin(), rooms.end(), core) == rooms.end()) {
        throw LoadError("the saved station's core is not among its rooms");
    }
    if (spawner == nullptr) throw LoadError("the saved station has no spawn queue");
    if (baseRoomCount < 0 || baseRoomCount > static_cast<int>(rooms.size())) {
        throw LoadError("the saved station's base room count is out of range");
    }
    for (const Room* room : rooms) {
        if (room->entrance == nullptr || !room->contains(room->entrance)) {
            throw LoadError("a saved room has no entrance among its cells");
        }
        if (room->inventory == nullptr || room->inventory->room != room) {
            throw LoadError("a saved room has no inventory of its own");
        }
        if (room->station != this) throw LoadError("a saved room belongs to another station");
        if (room->module != nullptr && !room->module->belongsTo(*room)) {
            throw LoadError("a saved room holds another room's module");
        }
    }
    for (const Minion* minion : minions) {
        const Cell* cell = minion->currentCell;
        // The minion's cell must be the very cell the station holds at its position, not only a
        // cell with those coordinates.
        if (cell == nullptr || get(cell->x, cell->y) != cell) {
            throw LoadError("a saved minion does not stand on a cell of its station");
        }
        minion->checkLoaded(*this);
    }
    // A set of the pointers is smaller than the list exactly when some object is listed twice.
    if (std::set<const Minion*>(minions.begin(), minions.end()).size() != minions.size()) {
        throw LoadError("a saved minion is listed twice");
    }
    if (std::set<const Room*>(rooms.begin(), rooms.end()).size() != rooms.size()) {
        throw LoadError("a saved room is listed twice");
    }
    if (std::set<const Enemy*>(enemies.begin(), enemies.end()).size() != enemies.size()) {
        throw LoadError("a saved enemy is listed twice");
    }
    spawner->checkLoaded(*this);
}

Json Station::saveToTable() {
    Serializer writer;
    // Registering the station first gives it index 0, which loadFromTable reads by default.
    writer.registerObject(*this);
    return writer.serializeObjects();
}

std::string Station::saveToText() {
    Serializer writer;
    writer.registerObject(*this);
    return writer.serializeObjectsText();
}

Station* Station::loadFromTable(const Json& table, int stationIndex) {
    Deserializer reader(table);
    return loadFromReader(reader, stationIndex);
}

Station* Station::loadFromReader(Deserializer& reader, int stationIndex) {
    Station* station = reader.fetchAs<Station>(stationIndex);
    if (station == nullptr) throw LoadError("the saved game names no station");
    // The checks pass before any job takes a crew or any object goes to the arena.
    station->checkLoaded();
    // Crews are rebuilt here because the rooms' homed counts are not saved.
    for (Minion* minion : station->minions) minion->task->joinCrew();
    // Only now does the arena take the recreated objects; until here the reader holds them.
    for (std::unique_ptr<Serializable>& object : reader.releaseObjects()) WorldArena::adopt(std::move(object));
    return station;
}

}  // namespace bh

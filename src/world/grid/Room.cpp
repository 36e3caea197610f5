/*
 * Builds and runs one station room. A piece starts with its cells and an inventory. init joins it
 * to a station with an entrance, a doorstep and a price, and update turns deliveries into
 * construction progress. Once progress reaches 1, completeConstruction marks the cells built,
 * attaches a module, tells the station and staggers the cells' spawn progress. Later updates
 * advance that progress until every cell has appeared, and after that each update drives only the
 * module.
 */
#include "world/grid/Room.h"

#include <algorithm>
#include <optional>

#include "core/NullWorldEffects.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "save/Archive.h"
#include "world/grid/Inventory.h"
#include "world/grid/Station.h"
#include "world/modules/ModuleBase.h"

namespace bh {

namespace {

// Only these four resources show rising particles; any other gives none, so handleInventoryChange
// draws nothing for it.
std::optional<ParticleType> spawnParticleOf(Resource resource) {
    switch (resource) {
        case Resource::material: return ParticleType::resourceSpawnMaterial;
        case Resource::energy: return ParticleType::resourceSpawnEnergy;
        case Resource::rawfood: return ParticleType::resourceSpawnRawfood;
        case Resource::food: return ParticleType::resourceSpawnFood;
        default: return std::nullopt;
    }
}

// The same callback reads and writes, so these names are the price's keys in a saved table.
void archivePrice(Archive& a, Price& price) {
    a.field("energy", price.energy);
    a.field("material", price.material);
    a.field("food", price.food);
}

}  // namespace

// setType runs over the cells present now, so cells set on the piece afterwards keep their own
// type.
Room::Room(CellType type, int pieceShape) : shape(pieceShape) {
    setType(type);
    inventory = WorldArena::make<Inventory>(this);
}

Room::Room(Blank blank) : Grid(blank) {}

WorldEffects& Room::effects() const { return station != nullptr ? station->effects() : NullWorldEffects::instance(); }

CellType Room::type() const {
    // The entrance wins because init moves it to the front; before init, or without an entrance,
    // the first listed cell decides.
    if (entrance != nullptr) return entrance->type;
    if (cellsOrdered().empty()) return CellType::none;
    return cellsOrdered().front()->type;
}

Cell* Room::getTaskCell() { return entrance; }

void Room::addActivity(double amount) { activity = std::min(activity + amount, Settings::ROOM_ACTIVITY_MAX); }

void Room::takeOwnership() {}

void Room::setType(CellType type) {
    for (Cell* cell : cellsOrdered()) cell->type = type;
}

void Room::init(Station* owner, Cell* entranceCell, Cell* doorstepCell) {
    station = owner;
    entrance = entranceCell;
    doorstep = doorstepCell;
    if (entrance != nullptr) entrance->isEntrance = true;
    constructionProgress = 0.0;
    constructionPriority = 0.0;
    // The price is looked up after the entrance is set, since type() reads the entrance first.
    price = Settings::getRoomPrice(type());
    // A monolith completes at once and never waits for deliveries.
    if (type() == CellType::monolith) completeConstruction();
    // The entrance goes to the front of the cell list, which type() and getResourceCell's position
    // 0 rely on.
    if (contains(entrance)) moveToFront(entrance);
}

void Room::update(double dt) {
    age += dt;
    // Activity falls linearly with time and stops at 0.
    activity = std::max(0.0, activity - Settings::ROOM_ACTIVITY_DECREASE * dt);
    if (constructed()) {
        // Once every cell has appeared, only the module runs.
        if (allCellsSpawned) {
            if (module != nullptr) module->update(dt);
            return;
        }
        // Assumed true and cleared by any cell still below 1, so one pass decides.
        allCellsSpawned = true;
        for (Cell* cell : cellsOrdered()) {
            if (cell->spawnProgress >= 1.0) continue;
            // Cells start at 0, -0.22, -0.44 and so on (see completeConstruction). At 0.83 per
            // second the first is whole after about 1.2 s and each next one about 0.27 s later.
            cell->spawnProgress = std::min(1.0, cell->spawnProgress + kSpawnSpeed * dt);
            if (cell->spawnProgress < 1.0) allCellsSpawned = false;
        }
        // The first update that finds all cells whole asks the station to recompute and redraw,
        // once.
        if (allCellsSpawned && station != nullptr) station->invalidate(true);
        return;
    }
    // Example: a price of 10 material and 5 energy with 9 units delivered gives 0.6; 15 units
    // complete the room.
    const int total = price.material + price.energy + price.food;
    const int delivered =
        inventory->get(Resource::food) + inventory->get(Resource::energy) + inventory->get(Resource::material);
    // A room without a price (the core) never completes through deliveries.
    constructionProgress = total > 0 ? static_cast<double>(delivered) / total : 0.0;
    if (constructionProgress >= 1.0) completeConstruction();
}

void Room::completeConstruction() {
    constructionProgress = 1.0;
    inventory->reset(ResourceFlow::builtIn);
    for (Cell* cell : cellsOrdered()) cell->constructed = true;
    if (ModuleBase* made = ModuleBase::makeFor(*this)) module = made;
    // A room completed in its first second, such as a monolith completed in init, plays no sound.
    if (age > 1.0) effects().playSoundAt(Sfx::room_build_complete, avgCenterX, avgCenterY);
    if (station != nullptr) station->handleConstructionComplete(this);
    // Each further cell starts kSpawnStagger lower, so cells appear one after the other in list
    // order.
    double start = 0.0;
    for (Cell* cell : cellsOrdered()) {
        cell->spawnProgress = start;
        start -= kSpawnStagger;
    }
}

void Room::handleInventoryChange(Resource resource, int amount) {
    if (module != nullptr) module->handleInventoryChange();
    // The module hears every change, removals included; particles follow only additions outside
    // the core.
    if (amount <= 0 || type() == CellType::core) return;
    const std::optional<ParticleType> particle = spawnParticleOf(resource);
    if (!particle) return;
    // The resource's new count picks the cell, so successive units rise from successive cells.
    const Cell* cell = getResourceCell(inventory->get(resource));
    if (cell != nullptr) effects().risingRain(*particle, cell->x, cell->y);
}

Cell* Room::getResourceCell(int index) const {
    if (!constructed()) return entrance;
    const int count = numCells();
    // Example with 4 cells: index 4 gives position 0 (the entrance), index 1 gives 3, and index 0
    // gives 4, which is no cell.
    int position = count - index;
    if (position < 0) {
        if (count <= 0) return nullptr;
        // Raising by (count - 1) until not negative, without looping (one cell: its only cell).
        const int step = count - 1;
        // Example with 4 cells and index 6: position -2, step 3, (-2 % 3 + 3) % 3 = 1, so cell 1.
        position = step == 0 ? 0 : ((position % step) + step) % step;
    }
    if (position >= count) return nullptr;
    return cellsOrdered()[static_cast<std::size_t>(position)];
}

void Room::archive(Archive& a) {
    Grid::archive(a);
    if (a.loading()) activity = 0.0;  // not saved
    a.field("shape", shape);
    a.ref("entrance", entrance);
    a.ref("doorstep", doorstep);
    a.ref("inventory", inventory);
    a.ref("station", station);
    a.ref("module", module);
    a.field("constructionProgress", constructionProgress);
    a.record("price", price, archivePrice);
    a.field("age", age);
    a.field("constructionPriority", constructionPriority);
    a.field("allCellsSpawned", allCellsSpawned);
}

}  // namespace bh

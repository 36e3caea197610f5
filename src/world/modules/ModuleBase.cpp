/*
 * Base for room modules. makeFor creates the module matching the room's type in WorldArena. update
 * adds progress at progressSpeed while canProgress holds and calls completeProgress once per whole
 * unit; the base completion adds one unit of _produces. inventory and station go through _room, so
 * every module built from a room needs that room.
 */
#include "world/modules/ModuleBase.h"

#include "core/RoomTypeFacts.h"
#include "core/WorldArena.h"
#include "save/Archive.h"
#include "world/grid/Inventory.h"
#include "world/grid/ResourceFlow.h"
#include "world/grid/Room.h"
#include "world/modules/BarrackModule.h"
#include "world/modules/GardenModule.h"
#include "world/modules/HarvesterModule.h"
#include "world/modules/KitchenModule.h"
#include "world/modules/MonolithModule.h"
#include "world/modules/ReactorModule.h"
#include "world/modules/WeaponModule.h"

namespace bh {

ModuleBase* ModuleBase::makeFor(Room& room) {
    const RoomTypeFacts* facts = roomTypeFacts(room.type());
    // Room types without a module, or not listed below, get a null module.
    if (facts == nullptr || !facts->hasModule) return nullptr;
    switch (room.type()) {
        case CellType::weapon: return WorldArena::make<WeaponModule>(&room);
        case CellType::barrack: return WorldArena::make<BarrackModule>(&room);
        case CellType::harvester: return WorldArena::make<HarvesterModule>(&room);
        case CellType::reactor: return WorldArena::make<ReactorModule>(&room);
        case CellType::garden: return WorldArena::make<GardenModule>(&room);
        case CellType::kitchen: return WorldArena::make<KitchenModule>(&room);
        case CellType::monolith: return WorldArena::make<MonolithModule>(&room);
        default: return nullptr;
    }
}

ModuleBase::ModuleBase(Room* room, Resource produces) : _room(room), _produces(produces) { serializecomplex = true; }

ModuleBase::ModuleBase(Blank blank) : Serializable(blank) {}

Inventory& ModuleBase::inventory() const { return *_room->inventory; }

Station* ModuleBase::station() const { return _room->station; }

void ModuleBase::addProgress(double amount) {
    if (canProgress()) progress += amount;
}

void ModuleBase::completeProgress() {
    if (_produces != Resource::none) inventory().add(_produces, 1, ResourceFlow::produced);
}

bool ModuleBase::takesBack(Resource resource) const { return inventory().hasRoom(resource); }

bool ModuleBase::canProgress() const {
    // A module that produces nothing is never held back by storage.
    if (_produces == Resource::none) return true;
    return inventory().hasRoom(_produces);
}

void ModuleBase::update(double dt) {
    if (!canProgress()) return;
    progress += progressSpeed() * dt;
    // A negative speed can only bring progress down to 0.
    if (progress < 0) progress = 0;
    // The remainder carries over; the module is not asked again between two completions.
    while (progress > 1) {
        progress -= 1;
        completeProgress();
    }
}

void ModuleBase::archive(Archive& a) {
    a.field("progress", progress);
    a.ref("room", _room);
    a.enumField("produces", _produces, kResourceCount);
    a.field("minionCount", minionCount);
    if (!a.loading()) return;
    // A loaded module is checked for a room with an inventory, because inventory() dereferences
    // both.
    if (_room == nullptr || _room->inventory == nullptr) throw LoadError("a saved module has no room");
    // The negated range test also rejects NaN progress.
    if (!(progress >= 0.0 && progress <= kMaxSavedProgress))
        throw LoadError("a saved module's progress is out of range");
}

}  // namespace bh

/*
 * Base for room modules. update advances progress at the subclass's speed while canProgress holds,
 * and each full unit calls completeProgress, which by default adds one of the produced resource to
 * the room's inventory. Subclasses narrow canProgress and extend completeProgress.
 */
#include "modules/ModuleBase.h"

#include "grid/Inventory.h"
#include "grid/ResourceFlow.h"
#include "grid/Room.h"
#include "save/Archive.h"

namespace bh {

ModuleBase::ModuleBase(Room* room, Resource produces) : _room(room), _produces(produces) { serializecomplex = true; }

ModuleBase::ModuleBase(Blank blank) : RoomModule(blank) {}

Inventory& ModuleBase::inventory() const { return *_room->inventory; }

Station* ModuleBase::station() const { return _room->station; }

void ModuleBase::addProgress(double amount) {
    if (canProgress()) progress += amount;
}

void ModuleBase::completeProgress() {
    if (_produces != Resource::none) inventory().add(_produces, 1, ResourceFlow::produced);
}

bool ModuleBase::canProgress() const {
    // A module that produces nothing can always progress.
    if (_produces == Resource::none) return true;
    return inventory().hasRoom(_produces);
}

void ModuleBase::update(double dt) {
    if (!canProgress()) return;
    progress += progressSpeed() * dt;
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
    // Saving stops here. On load, a module without a room inventory, or with progress outside
    // 0..kMaxSavedProgress (NaN included), is rejected.
    if (!a.loading()) return;
    if (_room == nullptr || _room->inventory == nullptr) throw LoadError("a saved module has no room");
    if (!(progress >= 0.0 && progress <= kMaxSavedProgress))
        throw LoadError("a saved module's progress is out of range");
}

}  // namespace bh

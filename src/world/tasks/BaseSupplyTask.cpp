/*
 * Implements the shared fetch-and-deliver logic, with recalculate as the planner. It first rotates
 * the resource list so that a carried unit, or a resource the current home can take, is at the
 * head. It then tries each resource in turn as the head until it finds a home and a source (or
 * already holds a unit), and sets the target cell. update re-plans at once when the home or the
 * source stops holding. The arrival handlers pick up, drop off and plan again.
 */
#include "world/tasks/BaseSupplyTask.h"

#include "core/WorldEffects.h"
#include "save/Archive.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

namespace {

// The core cell a unit of each kind is fetched from, by index in the core's cell list.
int coreCellIndexOf(Resource resource) {
    // The food, energy and material cells sit at indexes 1 to 3 of the core's ordered cells. Any
    // other resource gets -1, which pickUpCell treats as "use the entrance".
    switch (resource) {
        case Resource::food: return 1;
        case Resource::energy: return 2;
        case Resource::material: return 3;
        default: return -1;
    }
}

}  // namespace

BaseSupplyTask::BaseSupplyTask(TaskType kind, Minion* worker, Station* owner) : BaseTask(kind, worker, owner) {}

BaseSupplyTask::BaseSupplyTask(Blank blank) : BaseTask(blank) {}

void BaseSupplyTask::init() {
    initResources();
    // initResources runs before BaseTask::init, which calls recalculate, so the first plan sees a
    // filled list.
    BaseTask::init();
}

Resource BaseSupplyTask::targetResource() const { return resources.empty() ? Resource::none : resources.front(); }

void BaseSupplyTask::nextTargetResource() {
    // With zero or one resource there is nothing to rotate. Otherwise [energy, food, material]
    // becomes [food, material, energy].
    if (resources.size() < 2) return;
    const Resource head = resources.front();
    resources.erase(resources.begin());
    resources.push_back(head);
}

bool BaseSupplyTask::isCarrying() const {
    // Both the empty and the _null value mean the hands are free.
    return minion->carrying != Resource::empty && minion->carrying != Resource::_null;
}

bool BaseSupplyTask::hasRoomForCarriedResource(Room& room) const { return room.inventory->hasRoom(minion->carrying); }

bool BaseSupplyTask::isValidHome(Room& room) { return room.constructed() && room.inventory->hasRoom(targetResource()); }

bool BaseSupplyTask::findSourceRoom() {
    if (isCarrying()) return true;
    sourceRoom = findRoom(false);
    return sourceRoom != nullptr;
}

double BaseSupplyTask::scoreHomeRoom(Room& room) {
    if (!isValidHome(room)) return -1.0;
    const std::optional<double> distance = distanceToEntrance(room);
    if (!distance) return -1.0;
    // A home at distance 0.4 with activity 0.5 scores 3.0 - 0.4 - 0.5 = 2.1. A score that falls
    // below 0 rules the room out in findRoom.
    return 3.0 - *distance - room.activity;
}

double BaseSupplyTask::scoreSourceRoom(Room& room) {
    // A chosen home with an entrance is needed, because the distance is measured from the home's
    // entrance to the source's.
    if (homeRoom == nullptr || homeRoom->entrance == nullptr || room.entrance == nullptr) return -1.0;
    if (room.type() == homeRoom->type()) return -1.0;
    if (!room.constructed()) return -1.0;
    // _sourceType and _homeType stay none unless a save set them, in which case these two checks
    // pass every room.
    if (_sourceType != CellType::none && room.type() != _sourceType) return -1.0;
    if (_homeType != CellType::none && room.type() == _homeType) return -1.0;
    if (!room.inventory->has(targetResource())) return -1.0;
    return 3.0 - scoreDistance(*homeRoom->entrance, *room.entrance);
}

Cell* BaseSupplyTask::pickUpCell(Room& source) const {
    if (source.type() != CellType::core) return source.entrance;
    const int index = coreCellIndexOf(targetResource());
    const std::vector<Cell*>& cells = source.cellsOrdered();
    if (index < 0) return source.entrance;
    // A core without a cell at that index yields null, which leaves the plan without a target
    // cell.
    return index < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(index)] : nullptr;
}

void BaseSupplyTask::recalculate() {
    // Cleared first so that a failed plan leaves no stale source or target; homeRoom is left for
    // setHome to replace.
    sourceRoom = nullptr;
    targetCell = nullptr;
    if (isCarrying()) {
        const Resource carried = minion->carrying;
        // A unit this job does not handle (only a save can hand it one) has no home here: it goes
        // back before anything else is planned, so it is never dropped where it does not fit.
        if (!rotateUntil([carried](Resource r) { return r == carried; })) minion->returnCarriedResource();
    }
    // Only when empty-handed: a resource the current home still has room for is moved to the head,
    // so the current home tends to stay valid.
    if (homeRoom != nullptr && !isCarrying() && isValidHome(*homeRoom)) {
        Inventory& goods = *homeRoom->inventory;
        rotateUntil([&goods](Resource r) { return goods.hasRoom(r); });
    }
    bool planned = false;
    // There is at most one round per resource, and each failed round returns any carried unit and
    // rotates the head. For example, with [energy, food], energy finds no home, then food gets a
    // home and a source, and the plan is made for food.
    for (std::size_t round = 0; round < resources.size(); ++round) {
        setHome(findRoom(true));
        if (homeRoom != nullptr && findSourceRoom()) {
            planned = true;
            break;
        }
        // No home takes the unit in hand: it goes back (to the core, as no source is set).
        if (isCarrying()) minion->returnCarriedResource();
        nextTargetResource();
    }
    if (!planned) return;
    // A minion that is carrying goes straight to the home's entrance; otherwise it goes to the
    // source's pick-up cell.
    targetCell = isCarrying() ? homeRoom->entrance : pickUpCell(*sourceRoom);
    addRoomActivity();
}

void BaseSupplyTask::update(double dt, bool force) {
    BaseTask::update(dt, force);
    // Checked every frame, not only on the periodic cycle: a home that became invalid, or one that
    // can no longer take the carried unit, forces a new plan at once.
    if (homeRoom != nullptr && (!isValidHome(*homeRoom) || (isCarrying() && !hasRoomForCarriedResource(*homeRoom)))) {
        recalculate();
    }
    // The source ran out before the minion reached it.
    if (!isCarrying() && sourceRoom != nullptr && !sourceRoom->inventory->has(targetResource())) recalculate();
}

void BaseSupplyTask::arriveAtSource() {
    // A minion's hands hold one unit: it never picks a second one up over the first.
    if (!isCarrying() && sourceRoom != nullptr) minion->pickUp(targetResource(), *sourceRoom->inventory);
    station->effects().playSoundAt(Sfx::minion_resource_pickup, minion->x, minion->y);
    BaseTask::arriveAtSource();
}

void BaseSupplyTask::arriveAtHome() {
    if (isCarrying() && homeRoom != nullptr) minion->dropOff(*homeRoom->inventory);
    BaseTask::arriveAtHome();
    station->effects().playSoundAt(Sfx::minion_resource_drop, minion->x, minion->y);
    // Runs after the base arrival has set the source as the target, so the new plan's target
    // replaces it.
    recalculate();
}

void BaseSupplyTask::archive(Archive& a) {
    BaseTask::archive(a);
    a.enumField("homeType", _homeType, kCellTypeCount);
    a.enumField("sourceType", _sourceType, kCellTypeCount);
    // The resource list is not saved and is rebuilt here, possibly in another order. The loaded
    // plan itself is kept, since no recalculate runs.
    if (a.loading()) initResources();
}

}  // namespace bh

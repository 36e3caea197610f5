/*
 * Specialises the supply job for building. Homes are unbuilt rooms with a built doorstep, sources
 * are built rooms holding the head resource, and the three building resources are reshuffled
 * before each plan. The home score is distance plus the current-home, priority, progress and
 * early-game bonuses, minus activity. Arrival at home delivers only while the room is still
 * unbuilt and has space; otherwise the unit goes back.
 */
#include "world/tasks/ConstructionTask.h"

#include "core/ArrayTools.h"
#include "core/RoomTypeFacts.h"
#include "core/WorldRandom.h"
#include "save/Archive.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

ConstructionTask::ConstructionTask(Minion* worker, Station* owner)
    : BaseSupplyTask(TaskType::construction, worker, owner) {}

ConstructionTask::ConstructionTask(Blank blank) : BaseSupplyTask(blank) {}

int ConstructionTask::getNumRequiredResource(Resource resource, const Price& price) {
    switch (resource) {
        case Resource::material: return price.material;
        case Resource::energy: return price.energy;
        case Resource::food: return price.food;
        default: return 0;
    }
}

double ConstructionTask::typeBonus(CellType type) {
    const RoomTypeFacts* facts = roomTypeFacts(type);
    // Room types without facts get the plain bonus.
    return facts != nullptr ? facts->earlyBuildBonus : RoomTypeFacts::kPlainEarlyBuildBonus;
}

bool ConstructionTask::hasNeededResource(Resource resource, Room& room) const {
    if (homeRoom == nullptr || !room.inventory->has(resource)) return false;
    // A price asking 3 material with 2 already in the home's stock still needs material; at 3 it
    // does not.
    return homeRoom->inventory->get(resource) < getNumRequiredResource(resource, homeRoom->price);
}

bool ConstructionTask::isConstructionComplete() const {
    if (homeRoom == nullptr || homeRoom->constructed()) return true;
    const Inventory& goods = *homeRoom->inventory;
    // A room with no space left for any of the three counts as complete here even before it is
    // marked constructed.
    return !goods.hasRoom(Resource::energy) && !goods.hasRoom(Resource::food) && !goods.hasRoom(Resource::material);
}

void ConstructionTask::initResources() {
    resources = {Resource::energy, Resource::material, Resource::food};
    ArrayTools::shuffle(resources, WorldRandom::simulation());
}

bool ConstructionTask::isValidHome(Room& room) {
    return !room.constructed() && room.doorstep != nullptr && room.doorstep->constructed;
}

void ConstructionTask::recalculate() {
    ArrayTools::shuffle(resources, WorldRandom::simulation());
    BaseSupplyTask::recalculate();
}

double ConstructionTask::scoreHomeRoom(Room& room) {
    // The space check is made here because this override of isValidHome, unlike the base one, does
    // not look at the inventory.
    if (!isValidHome(room) || !room.inventory->hasRoom(targetResource())) return -1.0;
    const std::optional<double> distance = distanceToEntrance(room);
    if (!distance) return -1.0;
    double score = 3.0 - *distance;
    if (&room == homeRoom) score += kCurrentHomeBonus;
    score += room.constructionPriority;
    score += kProgressWeight * room.constructionProgress;
    // A room at distance 0.3 that is the current home, with priority 0, progress 0.4 and activity
    // 0.2, scores 3.0 - 0.3 + 0.1 + 0 + 0.5 * 0.4 - 0.2 = 2.8, before any early-game bonus.
    if (station->roomCount() < kEarlyGameRooms) score += typeBonus(room.type());
    return score - room.activity;
}

double ConstructionTask::scoreSourceRoom(Room& room) {
    if (!room.constructed() || !room.inventory->has(targetResource())) return -1.0;
    const std::optional<double> distance = distanceToEntrance(room);
    if (!distance) return -1.0;
    // Unlike the base supply scoring, this distance is measured from the minion, the base value is
    // 2.0, and a source may be of the home's own type. The saved type limits are not applied here.
    return 2.0 - *distance;
}

void ConstructionTask::arriveAtHome() {
    if (homeRoom != nullptr && !homeRoom->constructed() && homeRoom->inventory->hasRoom(minion->carrying)) {
        minion->dropOff(*homeRoom->inventory);
    } else {
        // The unit goes back if the room was built meanwhile, has no space for it, or there is no
        // home.
        minion->returnCarriedResource();
    }
    // The base arrival then runs its own drop, sound and plan, and one more plan follows. Each of
    // these plans reshuffles the resources.
    BaseSupplyTask::arriveAtHome();
    recalculate();
}

void ConstructionTask::archive(Archive& a) {
    BaseSupplyTask::archive(a);
    // A saved construction job must hold the construction kind.
    requireKind(a, TaskType::construction);
}

}  // namespace bh

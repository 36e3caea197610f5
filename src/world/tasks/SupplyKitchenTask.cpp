/*
 * Builds food supply on the generic supply job: the resource list is food, then raw food. Each
 * re-plan drops the home and rotates food to the front before the base plans. Home scoring adds a
 * type filter per resource on top of the base score.
 */
#include "world/tasks/SupplyKitchenTask.h"

#include "core/Settings.h"
#include "save/Archive.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"

namespace bh {

SupplyKitchenTask::SupplyKitchenTask(Minion* worker, Station* owner)
    : BaseSupplyTask(TaskType::supply, worker, owner) {}

SupplyKitchenTask::SupplyKitchenTask(Blank blank) : BaseSupplyTask(blank) {}

void SupplyKitchenTask::initResources() { resources = {Resource::food, Resource::rawfood}; }

void SupplyKitchenTask::recalculate() {
    setHome(nullptr);
    rotateUntil([](Resource r) { return r == Resource::food; });
    BaseSupplyTask::recalculate();
}

double SupplyKitchenTask::scoreHomeRoom(Room& room) {
    double bonus = 0.0;
    switch (targetResource()) {
        case Resource::rawfood:
            if (room.type() != CellType::kitchen) return -1.0;
            break;
        case Resource::food:
            if (room.type() != CellType::barrack || !room.constructed()) return -1.0;
            // A barrack exactly one unit short of MINION_FOOD_COST gets kAlmostFedBonus, so the
            // unit that completes it wins close calls.
            if (room.inventory->get(Resource::food) == Settings::MINION_FOOD_COST - 1) bonus = kAlmostFedBonus;
            break;
        default: break;
    }
    return BaseSupplyTask::scoreHomeRoom(room) + bonus;
}

void SupplyKitchenTask::archive(Archive& a) {
    BaseSupplyTask::archive(a);
    requireKind(a, TaskType::supply);
}

}  // namespace bh

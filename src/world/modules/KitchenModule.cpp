/*
 * Kitchen module: each completion removes one raw food, then the base adds one food.
 * handleInventoryChange keeps the raw food limit at MAX_RAWFOOD minus the food held, so the two
 * share places.
 */
#include "world/modules/KitchenModule.h"

#include "core/Settings.h"
#include "platform/Assert.h"
#include "world/grid/Inventory.h"

namespace bh {

KitchenModule::KitchenModule(Room* room) : ModuleBase(room, Resource::food) {
    inventory().setMax(Resource::rawfood, Settings::MAX_RAWFOOD);
    inventory().setMax(Resource::food, Settings::MAX_FOOD);
}

KitchenModule::KitchenModule(Blank blank) : ModuleBase(blank) {}

double KitchenModule::progressSpeed() const { return Settings::KITCHEN_SPEED; }

// Requires both raw food in store and, through the base, room for one more food.
bool KitchenModule::canProgress() const { return inventory().has(Resource::rawfood) && ModuleBase::canProgress(); }

void KitchenModule::completeProgress() {
    // A second completion in one update has no sludge left to cook: food from nothing would leave
    // the room holding less than none.
    if (!inventory().has(Resource::rawfood)) return;
    inventory().remove(Resource::rawfood, 1, ResourceFlow::consumed);
    BH_ASSERT(inventory().get(Resource::rawfood) >= 0, "the kitchen cooked sludge it did not hold");
    ModuleBase::completeProgress();
}

void KitchenModule::handleInventoryChange() {
    // With a MAX_RAWFOOD of 4 and 3 food held, at most 1 raw food may be held.
    inventory().setMax(Resource::rawfood, Settings::MAX_RAWFOOD - inventory().get(Resource::food));
}

bool KitchenModule::takesBack(Resource resource) const {
    if (!ModuleBase::takesBack(resource)) return false;
    if (resource != Resource::food) return true;
    // Food and raw food together, 2 + 1 = 3 below 4, leave a free place, so food is taken back.
    return inventory().get(Resource::food) + inventory().get(Resource::rawfood) < Settings::MAX_RAWFOOD;
}

std::string KitchenModule::info() const {
    // Checks for room for food before checking whether the kitchen is cooking.
    if (!ModuleBase::canProgress()) return "at maximum capacity";
    if (active()) return "processing sludge";
    return "needs sludge from garden";
}

}  // namespace bh

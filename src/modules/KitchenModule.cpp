/*
 * A room module that turns one raw food into one food per completed unit of progress. It lowers
 * its raw food limit as food builds up.
 */
#include "modules/KitchenModule.h"

#include "core/Settings.h"
#include "grid/Inventory.h"

namespace bh {

KitchenModule::KitchenModule(Room* room) : ModuleBase(room, Resource::food) {
    inventory().setMax(Resource::rawfood, Settings::MAX_RAWFOOD);
    inventory().setMax(Resource::food, Settings::MAX_FOOD);
}

KitchenModule::KitchenModule(Blank blank) : ModuleBase(blank) {}

double KitchenModule::progressSpeed() const { return Settings::KITCHEN_SPEED; }

// Progress needs both raw food and room for one more food.
bool KitchenModule::canProgress() const { return inventory().has(Resource::rawfood) && ModuleBase::canProgress(); }

void KitchenModule::completeProgress() {
    inventory().remove(Resource::rawfood, 1, ResourceFlow::consumed);
    ModuleBase::completeProgress();
}

void KitchenModule::handleInventoryChange() {
    // Each food stored takes one slot away from the raw food limit.
    inventory().setMax(Resource::rawfood, Settings::MAX_RAWFOOD - inventory().get(Resource::food));
}

std::string KitchenModule::info() const {
    // A full food store is reported before either idle reason.
    if (!ModuleBase::canProgress()) return "at maximum capacity";
    if (active()) return "processing sludge";
    return "needs sludge from garden";
}

}  // namespace bh

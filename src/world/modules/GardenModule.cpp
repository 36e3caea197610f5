/*
 * Raw food module: the base cycle adds one unit per completion at GARDEN_SPEED, and the store is
 * capped at MAX_RAWFOOD.
 */
#include "world/modules/GardenModule.h"

#include "core/Settings.h"
#include "world/grid/Inventory.h"

namespace bh {

GardenModule::GardenModule(Room* room) : ModuleBase(room, Resource::rawfood) {
    inventory().setMax(Resource::rawfood, Settings::MAX_RAWFOOD);
}

GardenModule::GardenModule(Blank blank) : ModuleBase(blank) {}

double GardenModule::progressSpeed() const { return Settings::GARDEN_SPEED; }

}  // namespace bh

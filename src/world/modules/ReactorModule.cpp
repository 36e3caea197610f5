/*
 * Builds the reactor module, which produces energy at REACTOR_SPEED. Constructing it for a room
 * caps that room's energy stock at MAX_ENERGY.
 */
#include "world/modules/ReactorModule.h"

#include "core/Settings.h"
#include "world/grid/Inventory.h"

namespace bh {

ReactorModule::ReactorModule(Room* room) : ModuleBase(room, Resource::energy) {
    inventory().setMax(Resource::energy, Settings::MAX_ENERGY);
}

ReactorModule::ReactorModule(Blank blank) : ModuleBase(blank) {}

double ReactorModule::progressSpeed() const { return Settings::REACTOR_SPEED; }

}  // namespace bh

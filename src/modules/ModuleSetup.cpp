/*
 * Connects room types to their module classes in two ways: the save registry learns each module's
 * class path, and the station hooks get a maker that builds a room's module from its type.
 * installModules runs both steps, registering first; the maker returns null for any type without a
 * module.
 */
#include "modules/ModuleSetup.h"

#include "core/WorldArena.h"
#include "grid/Room.h"
#include "grid/StationHooks.h"
#include "modules/BarrackModule.h"
#include "modules/GardenModule.h"
#include "modules/HarvesterModule.h"
#include "modules/KitchenModule.h"
#include "modules/MonolithModule.h"
#include "modules/ReactorModule.h"
#include "modules/WeaponModule.h"
#include "save/ClassRegistry.h"

namespace bh {

void registerModuleClasses() {
    ClassRegistry::add<ReactorModule>(ReactorModule::kClassPath);
    ClassRegistry::add<GardenModule>(GardenModule::kClassPath);
    ClassRegistry::add<KitchenModule>(KitchenModule::kClassPath);
    ClassRegistry::add<HarvesterModule>(HarvesterModule::kClassPath);
    ClassRegistry::add<BarrackModule>(BarrackModule::kClassPath);
    ClassRegistry::add<WeaponModule>(WeaponModule::kClassPath);
    ClassRegistry::add<MonolithModule>(MonolithModule::kClassPath);
}

// Each module is made through WorldArena with the room's address. Any room type not in this switch
// gets nullptr, so a type is built here only with its own case, and loaded from a save only when
// it is also registered above.
ModuleBase* makeModuleFor(Room& room) {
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

void installModules() {
    registerModuleClasses();
    StationHooks::setModuleMaker([](Room& room) { return makeModuleFor(room); });
}

}  // namespace bh

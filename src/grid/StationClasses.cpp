/*
 * Adds each of the station model's saved classes to the ClassRegistry under that class's own
 * kClassPath, so a load can construct the right type from the path stored in the save.
 */
#include "grid/StationClasses.h"

#include "grid/Cell.h"
#include "grid/Core.h"
#include "grid/Inventory.h"
#include "grid/MonolithRoom.h"
#include "grid/ResourceCell.h"
#include "grid/Room.h"
#include "grid/Station.h"
#include "save/ClassRegistry.h"

namespace bh {

void registerStationClasses() {
    ClassRegistry::add<Cell>(Cell::kClassPath);
    ClassRegistry::add<ResourceCell>(ResourceCell::kClassPath);
    ClassRegistry::add<Room>(Room::kClassPath);
    ClassRegistry::add<Core>(Core::kClassPath);
    ClassRegistry::add<MonolithRoom>(MonolithRoom::kClassPath);
    ClassRegistry::add<Station>(Station::kClassPath);
    ClassRegistry::add<Inventory>(Inventory::kClassPath);
}

}  // namespace bh

#include "world/tasks/InstantConstructionTask.h"

#include "world/actors/Minion.h"
#include "world/grid/Room.h"

namespace bh {

InstantConstructionTask::InstantConstructionTask(Minion* builder, Station* owner) : ConstructionTask(builder, owner) {}

InstantConstructionTask::InstantConstructionTask(Blank blank) : ConstructionTask(blank) {}

double InstantConstructionTask::scoreSourceRoom(Room& room) { return &room == homeRoom ? 1.0 : -1.0; }

double InstantConstructionTask::scoreHomeRoom(Room& room) {
    if (room.type() == CellType::floor) return -1.0;
    return ConstructionTask::scoreHomeRoom(room);
}

void InstantConstructionTask::arriveAtHome() {
    if (homeRoom == nullptr) return;
    // A room finished by others meanwhile is not built a second time (that would replace its
    // module and empty its stock): the builder looks for another.
    if (homeRoom->constructed()) return recalculate();
    homeRoom->completeConstruction();
    minion->takeDamage(2 * minion->hp);
}

}  // namespace bh

/*
 * Drives reactor work: a running reactor is chosen as home by score, and every arrival at home or
 * source boosts the home's module, then aims at a random cell of the same room. Since the source
 * is the home itself, the minion keeps circling inside one reactor until its energy store has no
 * room and a re-plan sends it elsewhere.
 */
#include "world/tasks/ReactorTask.h"

#include "core/Settings.h"
#include "save/Archive.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/modules/ModuleBase.h"

namespace bh {

ReactorTask::ReactorTask(Minion* worker, Station* owner) : BaseTask(TaskType::reactor, worker, owner) {}

ReactorTask::ReactorTask(Blank blank) : BaseTask(blank) {}

double ReactorTask::scoreHomeRoom(Room& room) {
    if (!room.constructed() || room.type() != CellType::reactor) return -1.0;
    if (room.module == nullptr || !room.module->active()) return -1.0;
    const std::optional<double> distance = distanceToEntrance(room);
    if (!distance) return -1.0;
    // E.g. distance 1.5, energy fullness 0.5 and activity 1 give 4 − 1.5 − 0.5 − 1 = 1.0.
    return 4.0 - *distance - room.inventory->fullness(Resource::energy) - room.activity;
}

double ReactorTask::scoreSourceRoom(Room& room) { return &room == homeRoom ? 1.0 : -1.0; }

void ReactorTask::arriveAtHome() {
    boost(homeRoom);
    BaseTask::arriveAtHome();
    wanderOn();
}

void ReactorTask::arriveAtSource() {
    boost(sourceRoom);
    BaseTask::arriveAtSource();
    wanderOn();
}

void ReactorTask::boost(Room* arrivedIn) {
    if (arrivedIn != nullptr && arrivedIn->module != nullptr)
        arrivedIn->module->addProgress(Settings::TASK_REACTOR_BOOST);
}

void ReactorTask::wanderOn() {
    targetCell = homeRoom != nullptr ? homeRoom->getRandomCell() : nullptr;
    if (homeRoom != nullptr && !homeRoom->inventory->hasRoom(Resource::energy)) recalculate();
}

void ReactorTask::archive(Archive& a) {
    BaseTask::archive(a);
    requireKind(a, TaskType::reactor);
}

}  // namespace bh

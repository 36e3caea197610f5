/*
 * A test job that walks to one goal cell and counts replans and arrivals before passing each call
 * on to `BaseTask`; only the goal is archived.
 */
#include "support/WalkTask.h"

#include "save/Archive.h"
#include "world/grid/Cell.h"
#include "world/grid/Station.h"

namespace bh {

WalkTask::WalkTask(Minion* worker, Station* owner, Cell* goalCell, TaskType kind)
    : BaseTask(kind, worker, owner), goal(goalCell) {}

// The home is the room at the goal, or none; with no source room, only the goal is walked to.
void WalkTask::recalculate() {
    ++replans;
    targetCell = goal;
    setHome(goal != nullptr ? station->getRoom(goal->x, goal->y) : nullptr);
    sourceRoom = nullptr;
}

void WalkTask::arriveAtHome() {
    ++homeArrivals;
    BaseTask::arriveAtHome();
}

void WalkTask::archive(Archive& a) {
    BaseTask::archive(a);
    a.ref("goal", goal);
}

void WalkTask::arriveAtSource() {
    ++sourceArrivals;
    BaseTask::arriveAtSource();
}

}  // namespace bh

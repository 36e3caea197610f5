#include "support/WalkTask.h"

#include "grid/Cell.h"
#include "grid/Station.h"

namespace bh {

WalkTask::WalkTask(Minion* worker, Station* owner, Cell* goalCell, TaskType kind)
    : BaseTask(kind, worker, owner), goal(goalCell) {}

void WalkTask::recalculate() {
    ++replans;
    targetCell = goal;
    homeRoom = goal != nullptr ? station->getRoom(goal->x, goal->y) : nullptr;
    sourceRoom = nullptr;
}

void WalkTask::arriveAtHome() {
    ++homeArrivals;
    BaseTask::arriveAtHome();
}

void WalkTask::arriveAtSource() {
    ++sourceArrivals;
    BaseTask::arriveAtSource();
}

}  // namespace bh

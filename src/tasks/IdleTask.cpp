/*
 * An idle job with no home room, source room or target cell; recalculate clears all three each
 * time.
 */
#include "tasks/IdleTask.h"

namespace bh {

IdleTask::IdleTask(Minion* worker, Station* owner) : BaseTask(TaskType::idle, worker, owner) {}

IdleTask::IdleTask(Blank blank) : BaseTask(blank) {}

void IdleTask::recalculate() {
    homeRoom = nullptr;
    sourceRoom = nullptr;
    targetCell = nullptr;
}

}  // namespace bh

/*
 * Keeps an idle job empty: every re-plan clears its home, source room and target cell, and loading
 * checks that the saved kind is idle.
 */
#include "world/tasks/IdleTask.h"

#include "save/Archive.h"

namespace bh {

IdleTask::IdleTask(Minion* worker, Station* owner) : BaseTask(TaskType::idle, worker, owner) {}

IdleTask::IdleTask(Blank blank) : BaseTask(blank) {}

void IdleTask::recalculate() {
    setHome(nullptr);
    sourceRoom = nullptr;
    targetCell = nullptr;
}

void IdleTask::archive(Archive& a) {
    BaseTask::archive(a);
    requireKind(a, TaskType::idle);
}

}  // namespace bh

/*
 * Counts one job's working and waiting minions from the task manager's records and compares that
 * count with the threshold, inclusive in both directions.
 */
#include "tutorial/requirements/TaskCount.h"

#include "world/tasks/TaskManager.h"

namespace bh {

bool TaskCount::test() const {
    const int n = getNumMinions();
    return _biggerThan ? n >= _threshold : n <= _threshold;
}

int TaskCount::getNumMinions() const {
    if (context().tasks == nullptr) return 0;
    const auto& records = context().tasks->tasks();
    const auto index = static_cast<std::size_t>(_task);
    // No records yet, a job of none, or an index past the list each count as 0.
    if (!records || _task == TaskType::none || index >= records->size()) return 0;
    const TaskRecord& record = (*records)[index];
    return static_cast<int>(record.active.size() + record.inactive.size());
}

}  // namespace bh

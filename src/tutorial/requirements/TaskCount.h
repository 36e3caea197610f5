#pragma once
// Compares the number of minions assigned to one job (working or waiting) with a threshold: at
// least it with biggerThan, else at most it.

#include "core/TaskType.h"
#include "tutorial/requirements/Requirement.h"

namespace bh {

class TaskCount : public Requirement {
public:
    TaskCount(TaskType task, int threshold, bool biggerThan = false)
        : _task(task), _threshold(threshold), _biggerThan(biggerThan) {}

    bool test() const override;
    // The minions on the job in the last count of the bound job totals; 0 before the first (or
    // bound to none).
    int getNumMinions() const;

    const TaskType _task;
    const int _threshold;
    const bool _biggerThan;
};

}  // namespace bh

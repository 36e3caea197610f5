#pragma once
// The totals of one kind of job as the task manager last counted them: the controllable minions
// of that kind without a target (`inactive`) and with one (`active`), and whether the kind can be
// worked now.

#include <vector>

#include "core/TaskType.h"

namespace bh {

class Minion;

struct TaskRecord {
    TaskType task = TaskType::none;
    std::vector<Minion*> inactive;
    std::vector<Minion*> active;
    bool available = false;
};

}  // namespace bh

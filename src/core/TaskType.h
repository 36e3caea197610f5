#pragma once
// The kinds of jobs a minion can hold. Saved and compared by index; `none` (-1) is the saved "no
// kind". The order is the order of the job records and of the task picker's columns.

#include <array>
#include <string_view>

namespace bh {

enum class TaskType : int {
    none = -1,
    idle = 0,
    reactor,
    supply,
    construction,
    weapons,
    research,
};

inline constexpr int kTaskTypeCount = 6;

// Every kind in index order.
inline constexpr std::array<TaskType, kTaskTypeCount> kTaskTypes = {
    TaskType::idle, TaskType::reactor, TaskType::supply, TaskType::construction, TaskType::weapons, TaskType::research};

// The value's own name ("construction"); "none" for none.
std::string_view taskTypeName(TaskType type);

}  // namespace bh

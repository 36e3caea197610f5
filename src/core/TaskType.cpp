/*
 * Gives each job kind the name stored in a table in index order.
 */
#include "core/TaskType.h"

namespace bh {

std::string_view taskTypeName(TaskType type) {
    static constexpr std::array<std::string_view, kTaskTypeCount> names = {"idle",         "reactor", "supply",
                                                                           "construction", "weapons", "research"};
    const int index = static_cast<int>(type);
    // none (-1) and any out-of-range cast land here, so every value has a name.
    if (index < 0 || index >= kTaskTypeCount) return "none";
    return names[static_cast<std::size_t>(index)];
}

}  // namespace bh

/*
 * Maps a Resource to its name by using its integer value as an index into a table kept in enum
 * order.
 */
#include "core/Resource.h"

#include <array>

namespace bh {

std::string_view resourceName(Resource resource) {
    static constexpr std::array<std::string_view, kResourceCount> names = {"_null", "material", "energy", "rawfood",
                                                                           "food",  "weapon",   "empty"};
    const int index = static_cast<int>(resource);
    // Catches none (-1) and any cast value past the table, so both give "none".
    if (index < 0 || index >= kResourceCount) return "none";
    return names[static_cast<std::size_t>(index)];
}

}  // namespace bh

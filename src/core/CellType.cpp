/*
 * Maps each cell type to its enumerator's name through a table indexed by the enum's value.
 */
#include "core/CellType.h"

#include <array>

namespace bh {

std::string_view cellTypeName(CellType type) {
    static constexpr std::array<std::string_view, kCellTypeCount> names = {
        "_null",   "weapon", "barrack", "harvester",        "reactor", "garden",
        "kitchen", "floor",  "core",    "resourceMaterial", "enemy",   "monolith"};
    const int index = static_cast<int>(type);
    // Any value outside the table, including none (-1), reads as "none".
    if (index < 0 || index >= kCellTypeCount) return "none";
    return names[static_cast<std::size_t>(index)];
}

}  // namespace bh

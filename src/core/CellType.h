#pragma once
// What a cell is part of. Saved as its index; `none` (-1) is the saved "no type".

#include <string_view>

namespace bh {

enum class CellType : int {
    none = -1,
    _null = 0,
    weapon,
    barrack,
    harvester,
    reactor,
    garden,
    kitchen,
    floor,
    core,
    resourceMaterial,
    enemy,
    monolith,
};

inline constexpr int kCellTypeCount = 12;

// The value's own name ("weapon", "resourceMaterial"); "none" for none.
std::string_view cellTypeName(CellType type);

}  // namespace bh

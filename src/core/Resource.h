#pragma once
// Kinds of goods. Saved as its index; `none` (-1) is the saved "no resource".

#include <string_view>

namespace bh {

enum class Resource : int {
    none = -1,
    _null = 0,
    material,
    energy,
    rawfood,
    food,
    weapon,
    empty,
};

inline constexpr int kResourceCount = 7;

// The value's own name ("rawfood"); "none" for none.
std::string_view resourceName(Resource resource);

}  // namespace bh

#pragma once
// Per-channel colour adjustment: channel' = channel * multiplier + offset, offsets in 0..255 units.

#include <cstdint>

namespace pf {

struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // Combines with `inner`, which is applied first: the result maps c to this(inner(c)).
    // A parent's world transform concatenated with a child's own gives the child's world transform.
    ColorTransform& concat(const ColorTransform& inner);

    bool isIdentity() const;
};

bool operator==(const ColorTransform& lhs, const ColorTransform& rhs);

}  // namespace pf

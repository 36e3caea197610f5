/*
 * Per-channel colour transforms, combined by concat and compared field by field.
 */
#include "platform/ColorTransform.h"

namespace pf {

// Offsets are updated before multipliers because they need this transform's original multipliers.
// For example, with this = ×0.5 +10 and inner = ×2 +20, the result is ×1 +20, since 0.5(2c+20)+10
// = c+20.
ColorTransform& ColorTransform::concat(const ColorTransform& inner) {
    redOffset += redMultiplier * inner.redOffset;
    greenOffset += greenMultiplier * inner.greenOffset;
    blueOffset += blueMultiplier * inner.blueOffset;
    alphaOffset += alphaMultiplier * inner.alphaOffset;
    redMultiplier *= inner.redMultiplier;
    greenMultiplier *= inner.greenMultiplier;
    blueMultiplier *= inner.blueMultiplier;
    alphaMultiplier *= inner.alphaMultiplier;
    return *this;
}

bool ColorTransform::isIdentity() const { return *this == ColorTransform{}; }

bool operator==(const ColorTransform& lhs, const ColorTransform& rhs) {
    return lhs.redMultiplier == rhs.redMultiplier && lhs.greenMultiplier == rhs.greenMultiplier &&
           lhs.blueMultiplier == rhs.blueMultiplier && lhs.alphaMultiplier == rhs.alphaMultiplier &&
           lhs.redOffset == rhs.redOffset && lhs.greenOffset == rhs.greenOffset && lhs.blueOffset == rhs.blueOffset &&
           lhs.alphaOffset == rhs.alphaOffset;
}

}  // namespace pf

/*
 * Two text formats are equal when font, size, colour and alignment all match.
 */
#include "platform/TextFormat.h"

namespace pf {

bool operator==(const TextFormat& lhs, const TextFormat& rhs) {
    return lhs.font == rhs.font && lhs.size == rhs.size && lhs.color == rhs.color && lhs.align == rhs.align;
}

}  // namespace pf

#pragma once
// The logical inputs the game reads instead of raw key codes, in their fixed order.

#include <cstddef>

namespace bh {

enum class Input {
    PAN_LEFT,
    PAN_RIGHT,
    PAN_UP,
    PAN_DOWN,
    MOVE_LEFT,
    MOVE_RIGHT,
    MOVE_UP,
    MOVE_DOWN,
    ROTATE_L,
    ROTATE_R,
    SELECT,
    CANCEL,
    MENU,
};

inline constexpr std::size_t kInputCount = 13;

}  // namespace bh

#pragma once
// The four directions of the square grid, clockwise on screen (y grows downwards): N 0, E 1, S 2,
// W 3. The number is also the index of a cell's per-side flags (`links`, `potentialDoors`), so a
// direction indexes those arrays directly.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/CellPos.h"

namespace bh {

class Direction {
public:
    // North.
    constexpr Direction() = default;
    // The direction of side number `index` (0 N, 1 E, 2 S, 3 W), taken modulo 4.
    static constexpr Direction fromIndex(int index) { return Direction(static_cast<std::uint8_t>(index & 3)); }

    // The side number; a direction indexes the per-side flag arrays as it is.
    constexpr operator std::size_t() const { return index_; }  // NOLINT: implicit on purpose
    constexpr int index() const { return index_; }

    constexpr Direction opposite() const { return fromIndex(index_ + 2); }
    // A quarter turn clockwise: north becomes east.
    constexpr Direction clockwise() const { return fromIndex(index_ + 1); }
    // The offset of one step this way.
    constexpr CellPos step() const {
        constexpr std::array<CellPos, 4> kSteps = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
        return kSteps[index_];
    }
    // The position one step from `from` this way.
    constexpr CellPos from(CellPos position) const {
        const CellPos offset = step();
        return {position.x + offset.x, position.y + offset.y};
    }

    constexpr bool operator==(const Direction&) const = default;

private:
    constexpr explicit Direction(std::uint8_t index) : index_(index) {}

    std::uint8_t index_ = 0;
};

inline constexpr Direction kNorth = Direction::fromIndex(0);
inline constexpr Direction kEast = Direction::fromIndex(1);
inline constexpr Direction kSouth = Direction::fromIndex(2);
inline constexpr Direction kWest = Direction::fromIndex(3);
// Every direction in side order, for `for (const Direction d : kDirections)`.
inline constexpr std::array<Direction, 4> kDirections = {kNorth, kEast, kSouth, kWest};

}  // namespace bh

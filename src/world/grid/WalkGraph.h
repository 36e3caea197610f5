#pragma once
// A snapshot of where a minion may step on a grid, packed into flat arrays over the grid's bounding
// box so that searches read bits instead of looking cells up by position.
//
// The step rule: from the cell at a position (the one latest in the grid's list, as Grid::get
// answers) a minion may step to a neighbour when the source cell has the link that way and the
// neighbour's cell is walkable, built or a room's entrance, and not a material field. Only the
// source's link is read, so a one-sided link is a one-way passage.
//
// Steps only ever lead into enterable cells, and links are set on both cells of a pair, so among
// enterable cells every step can be walked back: the enterable cells fall into parts that hang
// together, and a route between two cells exists exactly when the target lies in the part the
// start steps into. The graph labels those parts once per build, so a search for a route that
// does not exist is answered without flooding the station. A one-sided link breaks the rule; the
// labels are then not used.

#include <array>
#include <cstdint>
#include <vector>

#include "core/Direction.h"

namespace bh {

class Cell;
class Grid;

class WalkGraph {
public:
    static constexpr int kNoSlot = -1;
    // The widest and highest bounding box the graph covers, its empty border included: a station
    // within Grid::kReach of the origin. A wider grid gets an empty graph (no routes) rather than
    // arrays the size of its box.
    static constexpr int kMaxSide = 2 * 1024 + 3;

    // Takes the grid's cells as they stand now; leaves the graph empty, with a log line, when their
    // bounding box is beyond kMaxSide.
    void build(const Grid& grid);

    // The slot of a position, kNoSlot when no cell stands there.
    int slotOf(int x, int y) const;
    int xOf(int slot) const { return minX_ + slot % width_; }
    int yOf(int slot) const { return minY_ + slot / width_; }
    int slotCount() const { return static_cast<int>(steps_.size()); }

    // Bit d (a direction's index) is set when a minion may step from the slot in direction d.
    std::uint8_t steps(int slot) const { return steps_[static_cast<std::size_t>(slot)]; }
    bool canStep(int slot, Direction direction) const { return (steps(slot) >> direction.index() & 1u) != 0; }
    // The slot one step away in `direction`; only valid where canStep holds.
    int neighbour(int slot, Direction direction) const { return slot + offsets_[direction]; }
    // A minion may enter the slot's cell from a linked neighbour.
    bool enterable(int slot) const { return enterable_[static_cast<std::size_t>(slot)] != 0; }

    // No route leads from the start slot to the target slot (known from the parts); false when
    // one may.
    bool unreachable(int start, int target) const;
    // Every step between enterable cells can be walked back: between two enterable cells the
    // route length is the same both ways.
    bool twoWay() const { return twoWay_; }

    // Number of steps from `origin` to every slot; where no route leads, -1 (int) or the largest
    // value (unsigned, which needs fewer slots than that value).
    template <class Steps>
    void stepsFrom(int origin, std::vector<Steps>& out) const;

private:
    static bool passable(const Cell& cell);
    // Labels the parts and finds out whether every step can be walked back.
    void labelParts();

    int minX_ = 0;
    int minY_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::array<int, 4> offsets_{};  // slot offset of one step, by direction
    std::vector<std::uint8_t> hasCell_;
    std::vector<std::uint8_t> enterable_;
    std::vector<std::uint8_t> steps_;
    std::vector<std::int32_t> part_;  // per enterable slot its part, -1 for other slots
    bool twoWay_ = true;              // every step between enterable cells can be walked back
};

}  // namespace bh

/*
 * Builds a packed step graph from the grid's cells and answers route queries from it. build finds
 * the cells' bounding box plus a one-slot empty border and marks, for each slot, whether a cell
 * stands there and whether it can be entered. It then sets one bit per direction for each step
 * that the source's link and the target's enterability allow. labelParts floods the enterable
 * slots into numbered parts and checks whether every step can be walked back; unreachable trusts
 * those labels only when that check held. stepsFrom floods breadth-first from one slot to count
 * steps. build must run before any query, and an empty or refused grid leaves every array empty.
 */
#include "world/grid/WalkGraph.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/Log.h"
#include "world/grid/Cell.h"
#include "world/grid/Grid.h"

namespace bh {

// A station whose cells lie within kReach of the origin on both sides spans 2 * kReach + 1
// columns, and the two border slots bring it to kMaxSide.
static_assert(WalkGraph::kMaxSide == 2 * Grid::kReach + 3, "the walk graph covers a station within reach");

bool WalkGraph::passable(const Cell& cell) {
    // A material field is refused even when it is walkable and built, so no step ever leads into
    // one.
    return cell.walkable && (cell.constructed || cell.isEntrance) && cell.type != CellType::resourceMaterial;
}

void WalkGraph::build(const Grid& grid) {
    // Every array is cleared before the early returns, so an empty or oversized grid leaves
    // slotCount at 0 and no stale slots behind.
    const std::vector<Cell*>& cells = grid.cellsOrdered();
    width_ = 0;
    height_ = 0;
    hasCell_.clear();
    enterable_.clear();
    steps_.clear();
    part_.clear();
    if (cells.empty()) return;

    // Starting at the opposite extremes lets the first cell set all four bounds.
    int minX = std::numeric_limits<int>::max();
    int minY = std::numeric_limits<int>::max();
    int maxX = std::numeric_limits<int>::min();
    int maxY = std::numeric_limits<int>::min();
    for (const Cell* cell : cells) {
        minX = std::min(minX, cell->x);
        minY = std::min(minY, cell->y);
        maxX = std::max(maxX, cell->x);
        maxY = std::max(maxY, cell->y);
    }
    // One empty column and row on every side, so a step off a border slot lands on a slot without
    // a cell instead of wrapping or leaving the arrays.
    const long long width = static_cast<long long>(maxX) - minX + 3;
    // The span is computed in long long because cells far apart could overflow int; cells at x 5
    // and 9 give 9 - 5 + 3 = 7 columns, covering x 4 to 10.
    const long long height = static_cast<long long>(maxY) - minY + 3;
    if (width > kMaxSide || height > kMaxSide) {
        PF_LOG("No routes: the station's cells span " + std::to_string(width) + " x " + std::to_string(height) +
               ", beyond the walk graph's " + std::to_string(kMaxSide) + " a side");
        return;
    }
    // The origin sits one below the smallest cell, so slot column 0 and row 0 are the empty
    // border.
    minX_ = minX - 1;
    minY_ = minY - 1;
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    // A step becomes one slot offset; with width_ 7, a step of (0, 1) moves 7 slots and a step of
    // (1, 0) moves 1.
    for (const Direction d : kDirections) offsets_[d] = d.step().y * width_ + d.step().x;

    const auto size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // The cell latest in the list stands at its position, as for Grid::get.
    std::vector<const Cell*> standing(size, nullptr);
    // A later cell at the same position overwrites an earlier one.
    for (const Cell* cell : cells) {
        standing[static_cast<std::size_t>((cell->y - minY_) * width_ + (cell->x - minX_))] = cell;
    }
    hasCell_.assign(size, 0);
    enterable_.assign(size, 0);
    for (std::size_t slot = 0; slot < size; ++slot) {
        if (standing[slot] == nullptr) continue;
        hasCell_[slot] = 1;
        enterable_[slot] = passable(*standing[slot]) ? 1 : 0;
    }
    steps_.assign(size, 0);
    // Each cell lies inside the border, so slot plus any offset stays within the arrays. A cell
    // that cannot be entered still gets its outgoing steps.
    for (std::size_t slot = 0; slot < size; ++slot) {
        const Cell* cell = standing[slot];
        if (cell == nullptr) continue;
        std::uint8_t bits = 0;
        for (const Direction d : kDirections) {
            // The step needs only the source's link and the target's enterability, so a link set
            // on one side gives a one-way step.
            if (cell->links[d] && enterable_[static_cast<std::size_t>(static_cast<int>(slot) + offsets_[d])] != 0) {
                bits = static_cast<std::uint8_t>(bits | 1u << d.index());
            }
        }
        steps_[slot] = bits;
    }
    // Labelling reads steps_, so it has to follow the loop above.
    labelParts();
}

void WalkGraph::labelParts() {
    twoWay_ = true;
    part_.assign(steps_.size(), -1);
    for (int slot = 0; slot < slotCount(); ++slot) {
        if (!enterable(slot)) continue;
        for (const Direction d : kDirections) {
            // Only enterable sources are checked, because no step leads into any other slot.
            if (canStep(slot, d) && !canStep(neighbour(slot, d), d.opposite())) twoWay_ = false;
        }
    }
    std::int32_t parts = 0;
    std::vector<int> queue;
    // Each unlabelled enterable slot seeds a breadth-first flood, so parts are numbered from 0 in
    // slot order. Steps reach only enterable slots, so only enterable slots get labels.
    for (int first = 0; first < slotCount(); ++first) {
        if (!enterable(first) || part_[static_cast<std::size_t>(first)] != -1) continue;
        queue.assign(1, first);
        part_[static_cast<std::size_t>(first)] = parts;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const int slot = queue[head];
            for (const Direction d : kDirections) {
                if (!canStep(slot, d)) continue;
                const int to = neighbour(slot, d);
                if (part_[static_cast<std::size_t>(to)] != -1) continue;
                part_[static_cast<std::size_t>(to)] = parts;
                queue.push_back(to);
            }
        }
        ++parts;
    }
}

bool WalkGraph::unreachable(int start, int target) const {
    if (start == target) return false;
    // A target that cannot be entered is reached only by starting on it, which the line above has
    // already handled.
    if (!enterable(target)) return true;
    // With a one-way step, shared labels do not prove a route either way, so the answer stays "may
    // be reachable".
    if (!twoWay_) return false;
    const std::int32_t part = part_[static_cast<std::size_t>(target)];
    if (enterable(start)) return part_[static_cast<std::size_t>(start)] != part;
    // From a cell that cannot be entered (an unbuilt room's inner cell), the first step leads into
    // some part.
    for (const Direction d : kDirections) {
        if (canStep(start, d) && part_[static_cast<std::size_t>(neighbour(start, d))] == part) return false;
    }
    return true;
}

// Returns kNoSlot both outside the box and on border or gap slots that hold no cell.
int WalkGraph::slotOf(int x, int y) const {
    // Wide arithmetic: a position far from the box must not overflow on its way to being refused.
    const long long column = static_cast<long long>(x) - minX_;
    const long long row = static_cast<long long>(y) - minY_;
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return kNoSlot;
    const int slot = static_cast<int>(row) * width_ + static_cast<int>(column);
    return hasCell_[static_cast<std::size_t>(slot)] != 0 ? slot : kNoSlot;
}

template <class Steps>
void WalkGraph::stepsFrom(int origin, std::vector<Steps>& out) const {
    // For an unsigned type, -1 becomes its largest value, for example 65535 for std::uint16_t.
    constexpr Steps kNone = static_cast<Steps>(-1);
    out.assign(steps_.size(), kNone);
    if (origin == kNoSlot) return;
    std::vector<int> queue;
    queue.reserve(256);
    queue.push_back(origin);
    out[static_cast<std::size_t>(origin)] = 0;
    // Each slot gets its count on first reach, and the queue holds slots in order of distance, so
    // every count is the fewest steps.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int slot = queue[head];
        const auto next = static_cast<Steps>(out[static_cast<std::size_t>(slot)] + 1);
        for (const Direction d : kDirections) {
            if (!canStep(slot, d)) continue;
            const int to = neighbour(slot, d);
            if (out[static_cast<std::size_t>(to)] != kNone) continue;
            out[static_cast<std::size_t>(to)] = next;
            queue.push_back(to);
        }
    }
}

// The template body lives in this file, so only these two instantiations can be linked.
template void WalkGraph::stepsFrom<int>(int origin, std::vector<int>& out) const;
template void WalkGraph::stepsFrom<std::uint16_t>(int origin, std::vector<std::uint16_t>& out) const;

}  // namespace bh

/*
 * Finds a route by A* over slot indices. prepare sizes the per-slot arrays and starts a new stamp,
 * and findPath grows a binary heap of open entries ordered by expandsLater. Once the target leaves
 * the heap, the parent links of the slots stamped in this search give back the route.
 */
#include "world/grid/Astar.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/Direction.h"
#include "world/grid/WalkGraph.h"

namespace bh {

namespace {

// East, west, south, north: the order in which neighbours are opened.
constexpr std::array<Direction, 4> kExpansionOrder = {kEast, kWest, kSouth, kNorth};

}  // namespace

// Comparator for the std heap functions, which put the greatest element first: a larger cost
// expands later, and among equal costs so does the older entry (smaller order).
bool Astar::expandsLater(const OpenEntry& a, const OpenEntry& b) {
    if (a.fCost != b.fCost) return a.fCost > b.fCost;
    return a.order < b.order;
}

void Astar::prepare(int slotCount) {
    const auto size = static_cast<std::size_t>(slotCount);
    if (seen_.size() != size) {
        seen_.assign(size, 0);
        gCost_.assign(size, 0);
        parent_.assign(size, WalkGraph::kNoSlot);
        search_ = 0;
    }
    // gCost_ and parent_ are not cleared; they are read only for slots stamped with the current
    // search.
    if (++search_ == 0) {
        // The stamp wrapped: forget every earlier search.
        std::fill(seen_.begin(), seen_.end(), 0);
        search_ = 1;
    }
    open_.clear();
}

std::vector<int> Astar::findPath(const WalkGraph& graph, int start, int target) {
    prepare(graph.slotCount());
    const int targetX = graph.xOf(target);
    const int targetY = graph.yOf(target);
    std::uint32_t opened = 0;

    seen_[static_cast<std::size_t>(start)] = search_;
    gCost_[static_cast<std::size_t>(start)] = 0;
    parent_[static_cast<std::size_t>(start)] = WalkGraph::kNoSlot;
    open_.push_back({0, opened++, start});

    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), expandsLater);
        const int slot = open_.back().slot;
        open_.pop_back();
        // The target counts as reached when it leaves the heap, not when it is opened; a start
        // equal to the target returns just that slot.
        if (slot == target) {
            std::vector<int> route;
            for (int at = slot; at != WalkGraph::kNoSlot; at = parent_[static_cast<std::size_t>(at)]) {
                route.push_back(at);
            }
            std::reverse(route.begin(), route.end());
            return route;
        }
        const int gCost = gCost_[static_cast<std::size_t>(slot)] + COST_ORTHOGONAL;
        for (const Direction direction : kExpansionOrder) {
            if (!graph.canStep(slot, direction)) continue;
            const int next = graph.neighbour(slot, direction);
            if (seen_[static_cast<std::size_t>(next)] == search_) continue;
            seen_[static_cast<std::size_t>(next)] = search_;
            gCost_[static_cast<std::size_t>(next)] = gCost;
            parent_[static_cast<std::size_t>(next)] = slot;
            // The estimate is in cells and is not scaled by the step cost: two steps out with the
            // target 3 east and 2 north, the cost is 20 + 5 = 25.
            const int estimate = std::abs(graph.xOf(next) - targetX) + std::abs(graph.yOf(next) - targetY);
            open_.push_back({gCost + estimate, opened++, next});
            std::push_heap(open_.begin(), open_.end(), expandsLater);
        }
    }
    return {};
}

}  // namespace bh

#pragma once
// The route search over a walk graph: A* with step cost 10 and the Manhattan distance in cells as
// estimate.
//
// The order of expansion decides which of several equally short routes is found, so it is kept
// exactly: neighbours are tried east, west, south, north; the open node with the lowest cost
// (steps x 10 + estimate) goes first, and among equal costs the one opened last; a node is never
// re-costed once opened. A binary heap ordered by (cost, newest first) gives that order, and
// per-slot stamps replace the searches of the open and closed lists.

#include <cstdint>
#include <vector>

namespace bh {

class WalkGraph;

class Astar {
public:
    static constexpr int COST_ORTHOGONAL = 10;

    // The slots from start to target, both included; empty when no route leads there.
    // Both slots must hold cells of `graph`.
    std::vector<int> findPath(const WalkGraph& graph, int start, int target);

private:
    struct OpenEntry {
        int fCost;
        std::uint32_t order;  // when the node was opened
        int slot;
    };
    static bool expandsLater(const OpenEntry& a, const OpenEntry& b);
    void prepare(int slotCount);

    std::vector<OpenEntry> open_;
    std::vector<std::uint32_t> seen_;  // == search_: opened (and maybe closed) in this search
    std::vector<int> gCost_;
    std::vector<int> parent_;
    std::uint32_t search_ = 0;
};

}  // namespace bh

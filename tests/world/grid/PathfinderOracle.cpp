/*
 * Runs a reference A* search and distance cache that the path-finder tests compare the real one
 * against. `PlainAstar::findPath` owns every node it makes in `nodes_`. It keeps an open list
 * sorted by FCost, always taking the last entry, and a closed map keyed by "x-y". It expands
 * neighbours east, west, south, north through `isWalkable`. `PlainPathfinder` runs a fresh search
 * for each route. It caches lengths by pair key with a timestamp, expires them after 30 s, and
 * sweeps the cache once it passes 256 entries, at most every 10 s.
 */
#include "world/grid/PathfinderOracle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Backend.h"
#include "world/grid/Cell.h"
#include "world/grid/Grid.h"

namespace bh::oracle {

namespace {

// Each step adds 10 to GCost, while HCost counts plain Manhattan units.
constexpr int kCostOrthogonal = 10;
constexpr std::int64_t kExpiry = 30000;
constexpr int kPurgeSize = 256;
constexpr std::int64_t kPurgeDelay = 10000;

std::string nameOf(int x, int y) { return std::to_string(x) + "-" + std::to_string(y); }

// The cache key "x:y@x:y", the cell with the smaller x first; only x decides, so for equal x `b`
// is written first.
std::string pairKey(const Cell& a, const Cell& b) {
    const Cell& first = a.x < b.x ? a : b;
    const Cell& second = a.x < b.x ? b : a;
    return std::to_string(first.x) + ":" + std::to_string(first.y) + "@" + std::to_string(second.x) + ":" +
           std::to_string(second.y);
}

// Signed milliseconds from `then` to `now`.
std::int64_t since(std::uint64_t now, std::uint64_t then) {
    return static_cast<std::int64_t>(now) - static_cast<std::int64_t>(then);
}

}  // namespace

Node::Node(int nodeX, int nodeY, Node* from, int gCost)
    : x(nodeX), y(nodeY), name(nameOf(nodeX, nodeY)), GCost(gCost), parent(from) {}

// Walks from the back and inserts after the first node whose FCost is at least the new one. Costs
// 5, 3, 5, 7, 3 inserted as x0 to x4 give [x3, x0, x2, x1, x4], so the back holds the newest of
// the cheapest.
void addSorted(std::vector<Node*>& openList, Node* node) {
    for (std::size_t i = openList.size(); i-- > 0;) {
        if (openList[i]->FCost >= node->FCost) {
            openList.insert(openList.begin() + static_cast<std::ptrdiff_t>(i) + 1, node);
            return;
        }
    }
    openList.insert(openList.begin(), node);
}

// The returned pointer lives until the next `findPath` clears `nodes_`.
Node* PlainAstar::make(int x, int y, Node* parent, int gCost) {
    nodes_.push_back(std::make_unique<Node>(x, y, parent, gCost));
    return nodes_.back().get();
}

bool PlainAstar::notWalkable(const Cell* cell) {
    return cell == nullptr || !cell->walkable || !(cell->constructed || cell->isEntrance) ||
           cell->type == CellType::resourceMaterial;
}

// Only the source's own link counts, and the source need only exist, so a step may leave an
// unwalkable cell. Callers pass orthogonal steps only; equal positions give false.
bool PlainAstar::isWalkable(int x1, int y1, int x2, int y2) const {
    const Cell* source = map_.getByScan(x1, y1);
    if (source == nullptr) return false;
    if (notWalkable(map_.getByScan(x2, y2))) return false;
    if (y2 < y1) return source->links[Cell::N];
    if (x2 > x1) return source->links[Cell::E];
    if (y2 > y1) return source->links[Cell::S];
    if (x2 < x1) return source->links[Cell::W];
    return false;
}

void PlainAstar::addNode(Node* parent, int x, int y, int cost) {
    const std::string name = nameOf(x, y);
    // A node already closed or open is never re-costed; the first cost found stands.
    if (closedList_.count(name) != 0) return;
    for (const Node* open : openList_) {
        if (open->name == name) return;
    }
    Node* node = make(x, y, parent, cost);
    node->HCost = std::abs(x - targetNode_->x) + std::abs(y - targetNode_->y);
    // The constructor stored only the step cost; this makes GCost cumulative.
    node->GCost = cost + parent->GCost;
    node->FCost = static_cast<int>(std::floor(node->GCost + node->HCost));
    addSorted(openList_, node);
}

// The start cell itself is never tested, so a start that nobody may stand on still reaches itself
// with a route of one step.
std::optional<std::vector<PathStep>> PlainAstar::findPath(int startX, int startY, int targetX, int targetY) {
    nodes_.clear();
    startNode_ = make(startX, startY, nullptr, 0);
    targetNode_ = make(targetX, targetY, nullptr, 0);
    openList_ = {startNode_};
    closedList_.clear();
    while (!openList_.empty()) {
        Node* node = openList_.back();
        openList_.pop_back();
        closedList_[node->name] = node;
        // Matching by name is needed because the target node never enters the open list.
        if (node->name == targetNode_->name) {
            std::vector<PathStep> path;
            // Parents are walked back to the start, which has none. The start is then added in
            // front, so a route counts both ends.
            for (Node* at = node; at->parent != nullptr; at = at->parent) path.insert(path.begin(), {at->x, at->y});
            path.insert(path.begin(), {startNode_->x, startNode_->y});
            return path;
        }
        const int x = node->x;
        const int y = node->y;
        if (isWalkable(x, y, x + 1, y)) addNode(node, x + 1, y, kCostOrthogonal);
        if (isWalkable(x, y, x - 1, y)) addNode(node, x - 1, y, kCostOrthogonal);
        if (isWalkable(x, y, x, y + 1)) addNode(node, x, y + 1, kCostOrthogonal);
        if (isWalkable(x, y, x, y - 1)) addNode(node, x, y - 1, kCostOrthogonal);
    }
    return std::nullopt;
}

std::optional<std::vector<PathStep>> PlainPathfinder::pathfind(const Cell& from, const Cell& to) {
    return astar_.findPath(from.x, from.y, to.x, to.y);
}

double PlainPathfinder::measure(const Cell& a, const Cell& b) {
    const std::string key = pairKey(a, b);
    const std::uint64_t now = clock_.ms();
    const auto found = cache_.find(key);
    // At exactly 30000 ms the entry is no longer fresh here, yet `purge` keeps it, since it
    // removes only entries strictly older.
    if (found != cache_.end() && since(now, found->second.timestamp) < kExpiry) return found->second.value;
    // A stale key that is measured again replaces its entry without being counted twice.
    if (found == cache_.end()) ++cacheSize;
    const auto path = astar_.findPath(a.x, a.y, b.x, b.y);
    const int value = path ? static_cast<int>(path->size()) : -1;
    cache_[key] = Entry{value, now};
    if (cacheSize > kPurgeSize && since(now, lastPurge_) > kPurgeDelay) purge();
    // This runs after any purge, so the length just measured always counts.
    if (value > maxDistance) maxDistance = value;
    return value;
}

void PlainPathfinder::purge() {
    const std::uint64_t now = clock_.ms();
    // Starts from 1.0 rather than 0, so entries holding -1 can never bring it below 1.
    maxDistance = 1.0;
    lastPurge_ = now;
    cacheSize = 0;
    for (auto entry = cache_.begin(); entry != cache_.end();) {
        if (since(now, entry->second.timestamp) > kExpiry) {
            entry = cache_.erase(entry);
            continue;
        }
        ++cacheSize;
        maxDistance = std::max(maxDistance, static_cast<double>(entry->second.value));
        ++entry;
    }
}

}  // namespace bh::oracle

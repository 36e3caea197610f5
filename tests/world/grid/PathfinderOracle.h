#pragma once
// A plain, literal path finder for the tests to compare the real one against: the A* search with
// named nodes, a sorted open list searched linearly, a closed list by name and a cell lookup per
// neighbour test, and the distance cache keyed by text. Slow, simple and easy to check by reading.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/grid/Pathfinder.h"

namespace pf {
class Clock;
}

namespace bh {

class Cell;
class Grid;

namespace oracle {

struct Node {
    Node(int x, int y, Node* parent = nullptr, int gCost = 0);
    int x;
    int y;
    std::string name;  // "x-y"
    int FCost = 0;
    int GCost;
    double HCost = 0.0;
    Node* parent;
};

// Inserts keeping the list sorted from the highest FCost to the lowest; a node goes after every
// node of equal FCost.
void addSorted(std::vector<Node*>& openList, Node* node);

class PlainAstar {
public:
    explicit PlainAstar(const Grid& map) : map_(map) {}

    std::optional<std::vector<PathStep>> findPath(int startX, int startY, int targetX, int targetY);
    bool isWalkable(int x1, int y1, int x2, int y2) const;
    static bool notWalkable(const Cell* cell);

private:
    void addNode(Node* parent, int x, int y, int cost);
    Node* make(int x, int y, Node* parent, int gCost);

    const Grid& map_;
    std::vector<std::unique_ptr<Node>> nodes_;
    Node* startNode_ = nullptr;
    Node* targetNode_ = nullptr;
    std::vector<Node*> openList_;
    std::map<std::string, Node*> closedList_;
};

class PlainPathfinder {
public:
    PlainPathfinder(const Grid& grid, const pf::Clock& clock) : astar_(grid), clock_(clock) {}

    double maxDistance = 1.0;
    int cacheSize = 0;

    std::optional<std::vector<PathStep>> pathfind(const Cell& from, const Cell& to);
    double measure(const Cell& a, const Cell& b);
    void purge();

private:
    struct Entry {
        int value;
        std::uint64_t timestamp;
    };

    PlainAstar astar_;
    const pf::Clock& clock_;
    std::map<std::string, Entry> cache_;
    std::uint64_t lastPurge_ = 0;
};

}  // namespace oracle
}  // namespace bh

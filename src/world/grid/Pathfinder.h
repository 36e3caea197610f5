#pragma once
// Routes and route lengths between the cells of a station, for walking minions and for scoring
// rooms by distance.
//
// Minions move only through door links (see WalkGraph for the step rule). `pathfind` returns the
// route that the A* search finds (Astar, whose expansion order decides ties); when a kept distance
// table of the target shows that only one route is shortest, that route is read from the table
// instead (A* finds the shortest route, so it is the same). `measure` returns
// route lengths through a cache keyed by the pair that forgets entries 30 s of wall-clock time
// after they were measured; entries are never dropped because the station changed, so a length
// may be up to 30 s out of date. The cache holds at most kMaxCacheEntries pairs: beyond that the
// entry written longest ago goes (and is measured afresh when asked for again).
//
// Everything beneath that is derived from the station's shape and rebuilt when it changes: the
// walk graph with the parts that hang together (a pair in different parts has no route, which is
// known without a search), breadth-first tables of step counts (A*'s lengths are the shortest ones
// here, as the step cost outweighs any change of the estimate) kept within a memory budget, the
// least recently read going first, and the pairs for which a search found no route. A length
// between two enterable cells is read from a table of either end; when neither is kept the
// target's is made, as the targets are rooms' entrances that the whole crew measures to, unless
// the look-ups in a row come from one origin (a minion scoring every room): then the origin's.
// The shape counts as changed when the grid's cell list changes or when topologyChanged() is
// called, which the station does whenever it is invalidated logically. Code that changes links,
// `walkable`, `constructed`, `isEntrance` or a cell's type some other way must call it too.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/CellPos.h"
#include "world/grid/Astar.h"
#include "world/grid/DistanceCache.h"
#include "world/grid/WalkGraph.h"

namespace pf {
class Clock;
}

namespace bh {

class Cell;
class Grid;

struct PathStep {
    int x = 0;
    int y = 0;

    bool operator==(const PathStep&) const = default;
};

class Pathfinder {
public:
    // Bytes the breadth-first tables of one shape of the station and the distance cache may hold
    // together; the oldest tables go first beyond this. A table holds 2 bytes per slot of the walk graph (its bounding
    // box), so about 50 origins fit on a 200 x 200 station. Graphs of more than 65535 slots keep no tables.
    static constexpr std::size_t kMaxKeptBytes = 4u << 20;
    // The most pairs the distance cache holds (about 1 MB with its index).
    static constexpr int kMaxCacheEntries = 16384;

    // Ages its cache on the millisecond clock (the world's, since start); time stands at 0 while
    // there is none.
    explicit Pathfinder(const Grid& grid, const pf::Clock* clock = nullptr);
    Pathfinder(const Grid& grid, const pf::Clock& clock) : Pathfinder(grid, &clock) {}
    Pathfinder(const Pathfinder&) = delete;
    Pathfinder& operator=(const Pathfinder&) = delete;

    // The clock from now on (a station hands its own to the path finder it makes, and a new one when
    // a world takes it); null for none.
    void setClock(const pf::Clock* clock) { clock_ = clock; }

    // The longest route length measured (1 at first); distance scores are divided by it.
    double maxDistance = 1.0;

    // The route from `from` to `to`, both included; none when there is no route.
    std::optional<std::vector<PathStep>> pathfind(const Cell& from, const Cell& to);
    // The route length in cells counting both ends (1 for a cell with itself), -1 when there is no
    // route; served from the cache while its entry is fresh.
    double measure(const Cell& a, const Cell& b);
    // Drops the cache entries older than the expiry and recomputes maxDistance from those kept.
    void purge();

    // The positions of a pair, as the distance cache keys it.
    using PairKey = DistanceCache::Key;
    // The cache key of a pair: the cell with the smaller x first. Only x decides, so for equal x
    // `b` comes first and a pair measured both ways takes two entries.
    static PairKey hash(const Cell& a, const Cell& b);

    // Links, walkability, construction, entrances or cell types of the grid changed.
    void topologyChanged() { ++topologyVersion_; }

    int cacheSize() const { return _cacheSize; }
    // The pairs the cache holds: the kept ones and those a purge dropped that are not freed yet.
    int heldEntries() const { return cache_.size(); }

    // How much work the path finder did, for the benchmarks.
    struct Work {
        std::uint64_t searches = 0;      // route searches asked for (pathfind)
        std::uint64_t aStarRuns = 0;     // of those, the ones that ran a search
        std::uint64_t tableRoutes = 0;   // of those, the ones read from a kept distance table
        std::uint64_t lookups = 0;       // distances asked for (measure)
        std::uint64_t breadthFirst = 0;  // distance tables computed
    };
    const Work& work() const { return work_; }
    // Bytes held by the kept distance tables and the distance cache.
    std::size_t keptBytes() const;
    // Bytes held by the distance cache as allocated (at most about 1 MB).
    std::size_t cacheBytes() const;

private:
    struct PairKeyHash {
        std::size_t operator()(const PairKey& key) const;
    };
    using CacheEntry = DistanceCache::Entry;
    // A kept breadth-first table and when it was last read.
    struct StepTable {
        std::vector<std::uint16_t> steps;
        std::uint64_t lastUse = 0;
    };

    std::uint64_t now() const;
    // Brings the walk graph and everything derived from it up to date with the grid.
    void refresh();
    // The route length from (ax, ay) to (bx, by) in cells, -1 for none.
    int routeLength(int ax, int ay, int bx, int by);
    // Steps from `origin` to `target`, -1 for none, through a kept table of either end.
    int stepsBetween(int origin, int target);
    // The route along the kept table of the target when it is the only shortest one (then it is
    // the one A* finds); empty when no table of the target is kept or several routes are as short.
    std::vector<int> onlyShortestRoute(int start, int target) const;
    // The kept table of a slot, computed when missing.
    const std::vector<std::uint16_t>& tableOf(int slot);
    // Drops the least recently read table.
    void dropLeastUsedTable();

    // The entry still counts: no purge has dropped it.
    bool kept(const CacheEntry& entry) const;
    // Entries older than the expiry at `time` leave the young ones.
    void age(std::uint64_t time);
    // Stores a length just measured, at the young end of the order.
    void remember(const PairKey& key, int value, std::uint64_t time);
    // Makes room for a new pair in a full cache: the oldest entry goes, whatever its age.
    void evictOldest();
    // Frees up to `count` entries a purge dropped.
    void freeDropped(int count);
    void countYoung(int value, int delta);

    const Grid& _grid;
    const pf::Clock* clock_;  // none: time stands at 0
    // Oldest first: the entries a purge dropped, then the kept ones past the expiry, then the young
    // ones (from youngFront_, kNone when there are none).
    DistanceCache cache_{kMaxCacheEntries};
    std::int32_t youngFront_ = DistanceCache::kNone;
    std::map<int, int> youngLengths_;  // the young entries' count by length
    int youngCount_ = 0;
    int _cacheSize = 0;  // the entries kept: young, or old but not yet purged
    std::uint64_t _lastPurge = 0;

    WalkGraph graph_;
    Astar astar_;
    bool graphBuilt_ = false;
    std::uint64_t topologyVersion_ = 0;
    std::uint64_t builtVersion_ = 0;
    std::uint64_t builtRevision_ = 0;
    std::unordered_map<int, StepTable> stepsByOrigin_;
    std::uint64_t tableReads_ = 0;             // the clock of StepTable::lastUse
    int lastMissOrigin_ = WalkGraph::kNoSlot;  // the origin of the last look-up that found no table
    std::vector<int> scratch_;                 // the table of a graph too large to keep tables for
    std::unordered_set<PairKey, PairKeyHash> failedRoutes_;
    Work work_;
};

}  // namespace bh

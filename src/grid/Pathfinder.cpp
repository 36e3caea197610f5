/*
 * Answers walking questions on the grid from a WalkGraph, which refresh rebuilds whenever the
 * topology version or the grid's revision changes. routeLength counts cells through breadth-first
 * step tables, kept per origin under a byte limit; pathfind returns an A* route and remembers
 * pairs that have none; measure puts a timed distance cache in front of routeLength. The cache
 * keeps its entries in cacheOrder_, ordered by time of last write. youngFront_ marks the first
 * entry still within the expiry, and youngCount_ and youngLengths_ count the young entries and
 * their lengths. purge only moves _lastPurge, so entries that had expired by then stop being kept,
 * and freeDropped erases them a few at a time on later lookups.
 */
#include "grid/Pathfinder.h"

#include <functional>

#include "core/ServiceRegistry.h"
#include "core/Settings.h"
#include "grid/Cell.h"
#include "grid/Grid.h"
#include "platform/Backend.h"
#include "platform/Log.h"

namespace bh {

namespace {

const pf::Clock*& installedClock() {
    static const pf::Clock* clock = nullptr;
    return clock;
}

// A reset removes the installed clock; at start, no clock may be installed.
const ServiceRegistration kRegistration({
    .name = "Pathfinder",
    .reset = [] { Pathfinder::setClock(nullptr); },
    .atStart = [] { return installedClock() == nullptr; },
});

// Signed, so a timestamp later than `now` gives a negative age rather than a huge one.
std::int64_t elapsed(std::uint64_t now, std::uint64_t since) {
    return static_cast<std::int64_t>(now) - static_cast<std::int64_t>(since);
}

}  // namespace

Pathfinder::Pathfinder(const Grid& grid) : _grid(grid), clock_(nullptr) {}

Pathfinder::Pathfinder(const Grid& grid, const pf::Clock& clock) : _grid(grid), clock_(&clock) {}

void Pathfinder::setClock(const pf::Clock* clock) { installedClock() = clock; }

// The object's own clock wins over the installed one; with neither the time is 0, so every entry
// keeps age 0.
std::uint64_t Pathfinder::now() const {
    const pf::Clock* clock = clock_ != nullptr ? clock_ : installedClock();
    return clock != nullptr ? clock->ms() : 0;
}

// Multiplies the first cell's key by a fixed constant and xors in the second cell's key.
std::size_t Pathfinder::PairKeyHash::operator()(const PairKey& key) const {
    return std::hash<std::uint64_t>()(key.first.key() * 0x9E3779B97F4A7C15ull ^ key.second.key());
}

// Puts the cell with the smaller x first; when x is equal, b comes first.
Pathfinder::PairKey Pathfinder::hash(const Cell& a, const Cell& b) {
    const Cell& first = a.x < b.x ? a : b;
    const Cell& second = a.x < b.x ? b : a;
    return {first.getPosition(), second.getPosition()};
}

void Pathfinder::refresh() {
    // Nothing has changed since the last build, so the tables, the miss memory and the failed
    // routes are still valid.
    if (graphBuilt_ && builtVersion_ == topologyVersion_ && builtRevision_ == _grid.revision()) return;
    graph_.build(_grid);
    graphBuilt_ = true;
    builtVersion_ = topologyVersion_;
    builtRevision_ = _grid.revision();
    // Every derived answer belongs to the old graph, so all of it is dropped.
    stepsByOrigin_.clear();
    originOrder_.clear();
    lastMissOrigin_ = WalkGraph::kNoSlot;
    lastMissTarget_ = WalkGraph::kNoSlot;
    failedRoutes_.clear();
}

// Returns the origin's table of step counts to every slot, building it on a miss. Tables leave in
// the order they were made, since a hit never moves them. They leave until one more table fits,
// together with the distance cache, under kMaxKeptBytes. For example, 1000 slots make each table
// 2000 bytes.
const std::vector<std::uint16_t>& Pathfinder::tableOf(int slot) {
    auto known = stepsByOrigin_.find(slot);
    if (known != stepsByOrigin_.end()) return known->second;
    const std::size_t tableBytes = static_cast<std::size_t>(graph_.slotCount()) * sizeof(std::uint16_t);
    while (!originOrder_.empty() && (originOrder_.size() + 1) * tableBytes + cacheBytes() > kMaxKeptBytes) {
        stepsByOrigin_.erase(originOrder_.front());
        originOrder_.pop_front();
    }
    // Once the order is empty, the new table is built even if it alone exceeds the limit.
    known = stepsByOrigin_.try_emplace(slot).first;
    ++work_.breadthFirst;
    graph_.stepsFrom(slot, known->second);
    originOrder_.push_back(slot);
    return known->second;
}

int Pathfinder::stepsBetween(int origin, int target) {
    // Tables mark unreached slots with 0xFFFF, so with more slots than that a real count could
    // collide with the mark.
    if (graph_.slotCount() > 0xFFFF) {
        // Too large for tables of 2-byte counts: search afresh.
        ++work_.breadthFirst;
        graph_.stepsFrom(origin, scratch_);
        return scratch_[static_cast<std::size_t>(target)];
    }
    // 0xFFFF marks a slot the search did not reach, and it reads as -1.
    const auto read = [](const std::vector<std::uint16_t>& table, int slot) {
        const std::uint16_t steps = table[static_cast<std::size_t>(slot)];
        return steps == 0xFFFF ? -1 : static_cast<int>(steps);
    };
    if (stepsByOrigin_.contains(origin)) return read(tableOf(origin), target);
    // Between two enterable cells a table of either end answers. A minion scoring every room asks
    // from one origin in a row: its table answers them all. When the look-ups in a row share the
    // target instead (every minion scoring a new room), the target's table answers them all.
    const bool eitherEnd = graph_.twoWay() && graph_.enterable(origin) && graph_.enterable(target);
    if (eitherEnd && stepsByOrigin_.contains(target)) return read(tableOf(target), origin);
    // Updated only by lookups that got this far, with no kept table answering them. Two such
    // misses in a row with the same target and different origins switch to the target's table.
    const bool sameTarget = target == lastMissTarget_ && origin != lastMissOrigin_;
    lastMissOrigin_ = origin;
    lastMissTarget_ = target;
    if (eitherEnd && sameTarget) return read(tableOf(target), origin);
    // Otherwise the origin's table is used, built now if needed.
    return read(tableOf(origin), target);
}

std::size_t Pathfinder::keptBytes() const {
    std::size_t bytes = 0;
    for (const auto& [origin, steps] : stepsByOrigin_) bytes += steps.capacity() * sizeof(std::uint16_t);
    return bytes + cacheBytes();
}

std::size_t Pathfinder::cacheBytes() const {
    return _distanceCache.size() * kCacheEntryBytes + _distanceCache.bucket_count() * sizeof(void*);
}

// Counts the cells on the route with both ends included: the same cell gives 1 and a neighbour
// gives 2. Returns -1 when either cell has no slot or no route exists.
int Pathfinder::routeLength(int ax, int ay, int bx, int by) {
    if (ax == bx && ay == by) return 1;
    refresh();
    const int origin = graph_.slotOf(ax, ay);
    const int target = graph_.slotOf(bx, by);
    // A pair that graph_.unreachable rules out returns before any table is built.
    if (origin == WalkGraph::kNoSlot || target == WalkGraph::kNoSlot || graph_.unreachable(origin, target)) return -1;
    const int steps = stepsBetween(origin, target);
    return steps < 0 ? -1 : steps + 1;
}

// Returns the cells from `from` to `to`, both included, or nothing. A pair without a route is
// remembered until the next rebuild.
std::optional<std::vector<PathStep>> Pathfinder::pathfind(const Cell& from, const Cell& to) {
    ++work_.searches;
    if (from.x == to.x && from.y == to.y) return std::vector<PathStep>{{from.x, from.y}};
    refresh();
    const int start = graph_.slotOf(from.x, from.y);
    const int target = graph_.slotOf(to.x, to.y);
    if (start == WalkGraph::kNoSlot || target == WalkGraph::kNoSlot || graph_.unreachable(start, target)) {
        return std::nullopt;
    }
    // A minion without a route asks again every frame; while the station keeps its shape the
    // answer stays the same.
    const PairKey pair{from.getPosition(), to.getPosition()};
    // Keyed by the positions in call order, so the reverse direction is tracked separately.
    if (failedRoutes_.contains(pair)) return std::nullopt;
    ++work_.aStarRuns;
    const std::vector<int> slots = astar_.findPath(graph_, start, target);
    if (slots.empty()) {
        failedRoutes_.insert(pair);
        return std::nullopt;
    }
    std::vector<PathStep> route;
    route.reserve(slots.size());
    for (const int slot : slots) route.push_back({graph_.xOf(slot), graph_.yOf(slot)});
    return route;
}

// Returns the cached route length between a and b. Each lookup first ages the young window and
// frees up to two entries that a purge dropped. A fresh answer is written with the current time. A
// purge follows when the live count passes the purge size and the last purge is older than the
// purge delay. maxDistance only grows here; purge can lower it.
double Pathfinder::measure(const Cell& a, const Cell& b) {
    ++work_.lookups;
    const PairKey key = hash(a, b);
    const std::uint64_t time = now();
    age(time);
    freeDropped(2);
    const auto cached = _distanceCache.find(key);
    if (cached != _distanceCache.end() &&
        elapsed(time, cached->second->timestamp) < Settings::PATHFINDER_DISTANCE_CACHE_EXPIRY) {
        return cached->second->value;
    }

    const int value = routeLength(a.x, a.y, b.x, b.y);
    remember(key, value, time);
    if (_cacheSize > Settings::PATHFINDER_DISTANCE_CACHE_PURGE_SIZE &&
        elapsed(time, _lastPurge) > Settings::PATHFINDER_DISTANCE_CACHE_PURGE_DELAY) {
        purge();
    }
    if (value > maxDistance) maxDistance = value;
    return value;
}

// True while the entry was within the expiry at the last purge, meaning that purge did not drop
// it.
bool Pathfinder::kept(const CacheEntry& entry) const {
    return elapsed(_lastPurge, entry.timestamp) <= Settings::PATHFINDER_DISTANCE_CACHE_EXPIRY;
}

// Zero buckets are erased, so rbegin always gives the longest young length.
void Pathfinder::countYoung(int value, int delta) {
    youngCount_ += delta;
    int& count = youngLengths_[value];
    count += delta;
    if (count == 0) youngLengths_.erase(value);
}

// Entries are in time order, so the front of the young window moves past each entry older than the
// expiry.
void Pathfinder::age(std::uint64_t time) {
    while (youngFront_ != cacheOrder_.end() &&
           elapsed(time, youngFront_->timestamp) > Settings::PATHFINDER_DISTANCE_CACHE_EXPIRY) {
        countYoung(youngFront_->value, -1);
        ++youngFront_;
    }
}

void Pathfinder::remember(const PairKey& key, int value, std::uint64_t time) {
    const auto known = _distanceCache.find(key);
    if (known == _distanceCache.end()) {
        ++_cacheSize;
        cacheOrder_.push_back({key, value, time});
        _distanceCache.emplace(key, std::prev(cacheOrder_.end()));
    } else {
        // A young entry is counted again below, so its old length leaves the young counts first.
        // An expired entry still kept by the last purge is already included in _cacheSize.
        const CacheOrder::iterator entry = known->second;
        if (elapsed(time, entry->timestamp) <= Settings::PATHFINDER_DISTANCE_CACHE_EXPIRY) {
            countYoung(entry->value, -1);
        } else if (!kept(*entry)) {
            ++_cacheSize;  // a purge dropped it: it comes back as a new entry
        }
        // The entry moves to the back, so the front pointer steps past it first.
        if (entry == youngFront_) ++youngFront_;
        entry->value = value;
        entry->timestamp = time;
        cacheOrder_.splice(cacheOrder_.end(), cacheOrder_, entry);
    }
    // If the window was empty because every entry had expired, it starts at the entry just
    // written.
    if (youngFront_ == cacheOrder_.end()) youngFront_ = std::prev(cacheOrder_.end());
    countYoung(value, 1);
}

// Stops at the young window and at the first kept entry. Each dropped entry at the front leaves
// both the map and the list.
void Pathfinder::freeDropped(int count) {
    for (; count > 0 && cacheOrder_.begin() != youngFront_ && !kept(cacheOrder_.front()); --count) {
        _distanceCache.erase(cacheOrder_.front().key);
        cacheOrder_.pop_front();
    }
}

// Erases nothing. Moving _lastPurge makes every expired entry unkept, so _cacheSize falls to the
// young count and freeDropped reclaims the rest on later lookups.
void Pathfinder::purge() {
    PF_LOG("purging distance cache");
    const std::uint64_t time = now();
    age(time);
    const int oldSize = _cacheSize;
    _lastPurge = time;
    _cacheSize = youngCount_;
    // Distance scores are divided by maxDistance: starting from 1 rather than 0 keeps it a usable
    // divisor when no kept entry has a route.
    maxDistance = 1.0;
    // A young length of -1 (no route) never beats 1. For example, young lengths {-1, 4, 9} set
    // maxDistance to 9.
    if (!youngLengths_.empty() && youngLengths_.rbegin()->first > maxDistance) {
        maxDistance = youngLengths_.rbegin()->first;
    }
    PF_LOG("removed " + std::to_string(oldSize - _cacheSize) + " stale entries");
}

}  // namespace bh

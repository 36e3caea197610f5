#include "world/grid/Pathfinder.h"

#include <functional>

#include "core/Direction.h"
#include "core/Settings.h"
#include "platform/Backend.h"
#include "platform/Log.h"
#include "world/grid/Cell.h"
#include "world/grid/Grid.h"

namespace bh {

namespace {

std::int64_t elapsed(std::uint64_t now, std::uint64_t since) {
    return static_cast<std::int64_t>(now) - static_cast<std::int64_t>(since);
}

}  // namespace

Pathfinder::Pathfinder(const Grid& grid, const pf::Clock* clock) : _grid(grid), clock_(clock) {}

std::uint64_t Pathfinder::now() const { return clock_ != nullptr ? clock_->ms() : 0; }

std::size_t Pathfinder::PairKeyHash::operator()(const PairKey& key) const {
    return std::hash<std::uint64_t>()(key.first.key() * 0x9E3779B97F4A7C15ull ^ key.second.key());
}

Pathfinder::PairKey Pathfinder::hash(const Cell& a, const Cell& b) {
    const Cell& first = a.x < b.x ? a : b;
    const Cell& second = a.x < b.x ? b : a;
    return {first.getPosition(), second.getPosition()};
}

void Pathfinder::refresh() {
    if (graphBuilt_ && builtVersion_ == topologyVersion_ && builtRevision_ == _grid.revision()) return;
    graph_.build(_grid);
    graphBuilt_ = true;
    builtVersion_ = topologyVersion_;
    builtRevision_ = _grid.revision();
    stepsByOrigin_.clear();
    lastMissOrigin_ = WalkGraph::kNoSlot;
    failedRoutes_.clear();
}

const std::vector<std::uint16_t>& Pathfinder::tableOf(int slot) {
    auto known = stepsByOrigin_.find(slot);
    if (known == stepsByOrigin_.end()) {
        const std::size_t tableBytes = static_cast<std::size_t>(graph_.slotCount()) * sizeof(std::uint16_t);
        while (!stepsByOrigin_.empty() && (stepsByOrigin_.size() + 1) * tableBytes + cacheBytes() > kMaxKeptBytes) {
            dropLeastUsedTable();
        }
        known = stepsByOrigin_.try_emplace(slot).first;
        ++work_.breadthFirst;
        graph_.stepsFrom(slot, known->second.steps);
    }
    known->second.lastUse = ++tableReads_;
    return known->second.steps;
}

void Pathfinder::dropLeastUsedTable() {
    // A few dozen tables at most, and only when a new one is made (a search of the whole graph).
    auto least = stepsByOrigin_.begin();
    for (auto table = stepsByOrigin_.begin(); table != stepsByOrigin_.end(); ++table) {
        if (table->second.lastUse < least->second.lastUse) least = table;
    }
    stepsByOrigin_.erase(least);
}

int Pathfinder::stepsBetween(int origin, int target) {
    if (graph_.slotCount() > 0xFFFF) {
        // Too large for tables of 2-byte counts: search afresh.
        ++work_.breadthFirst;
        graph_.stepsFrom(origin, scratch_);
        return scratch_[static_cast<std::size_t>(target)];
    }
    const auto read = [](const std::vector<std::uint16_t>& table, int slot) {
        const std::uint16_t steps = table[static_cast<std::size_t>(slot)];
        return steps == 0xFFFF ? -1 : static_cast<int>(steps);
    };
    if (stepsByOrigin_.contains(origin)) return read(tableOf(origin), target);
    // Between two enterable cells a table of either end answers. The targets are rooms' entrances,
    // a few hundred at most, that every minion measures to from wherever it stands: the target's
    // table serves the whole crew. But a minion scoring every room asks from one origin in a row:
    // from its second miss on, its own table answers the rest of its plan.
    const bool eitherEnd = graph_.twoWay() && graph_.enterable(origin) && graph_.enterable(target);
    if (eitherEnd && stepsByOrigin_.contains(target)) return read(tableOf(target), origin);
    const bool sameOrigin = origin == lastMissOrigin_;
    lastMissOrigin_ = origin;
    if (eitherEnd && !sameOrigin) return read(tableOf(target), origin);
    return read(tableOf(origin), target);
}

std::size_t Pathfinder::keptBytes() const {
    std::size_t bytes = 0;
    for (const auto& [origin, table] : stepsByOrigin_) bytes += table.steps.capacity() * sizeof(std::uint16_t);
    return bytes + cacheBytes();
}

std::size_t Pathfinder::cacheBytes() const { return cache_.bytes(); }

int Pathfinder::routeLength(int ax, int ay, int bx, int by) {
    if (ax == bx && ay == by) return 1;
    refresh();
    const int origin = graph_.slotOf(ax, ay);
    const int target = graph_.slotOf(bx, by);
    if (origin == WalkGraph::kNoSlot || target == WalkGraph::kNoSlot || graph_.unreachable(origin, target)) return -1;
    const int steps = stepsBetween(origin, target);
    return steps < 0 ? -1 : steps + 1;
}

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
    if (failedRoutes_.contains(pair)) return std::nullopt;
    std::vector<int> slots = onlyShortestRoute(start, target);
    if (!slots.empty()) {
        ++work_.tableRoutes;
    } else {
        ++work_.aStarRuns;
        slots = astar_.findPath(graph_, start, target);
    }
    if (slots.empty()) {
        failedRoutes_.insert(pair);
        return std::nullopt;
    }
    std::vector<PathStep> route;
    route.reserve(slots.size());
    for (const int slot : slots) route.push_back({graph_.xOf(slot), graph_.yOf(slot)});
    return route;
}

std::vector<int> Pathfinder::onlyShortestRoute(int start, int target) const {
    if (!graph_.twoWay() || !graph_.enterable(start) || !graph_.enterable(target)) return {};
    const auto kept = stepsByOrigin_.find(target);
    if (kept == stepsByOrigin_.end()) return {};
    // Between enterable cells every step can be walked back, so the table's steps from the target
    // are the steps to it. A shortest route steps one closer each time: where exactly one
    // neighbour is one closer at every cell, no other route is as short.
    const std::vector<std::uint16_t>& steps = kept->second.steps;
    const auto stepsAt = [&](int slot) { return steps[static_cast<std::size_t>(slot)]; };
    if (stepsAt(start) == 0xFFFF) return {};
    std::vector<int> route{start};
    route.reserve(static_cast<std::size_t>(stepsAt(start)) + 1);
    for (int at = start; at != target;) {
        int closer = WalkGraph::kNoSlot;
        for (const Direction direction : kDirections) {
            if (!graph_.canStep(at, direction)) continue;
            const int next = graph_.neighbour(at, direction);
            if (stepsAt(next) != stepsAt(at) - 1) continue;
            if (closer != WalkGraph::kNoSlot) return {};  // two ways are as short
            closer = next;
        }
        if (closer == WalkGraph::kNoSlot) return {};
        route.push_back(closer);
        at = closer;
    }
    return route;
}

double Pathfinder::measure(const Cell& a, const Cell& b) {
    ++work_.lookups;
    const PairKey key = hash(a, b);
    const std::uint64_t time = now();
    age(time);
    freeDropped(2);
    const std::int32_t cached = cache_.find(key);
    if (cached != DistanceCache::kNone &&
        elapsed(time, cache_.at(cached).timestamp) < Settings::PATHFINDER_DISTANCE_CACHE_EXPIRY) {
        return cache_.at(cached).value;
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

bool Pathfinder::kept(const CacheEntry& entry) const {
    return elapsed(_lastPurge, entry.timestamp) <= Settings::PATHFINDER_DISTANCE_CACHE_EXPIRY;
}

void Pathfinder::countYoung(int value, int delta) {
    youngCount_ += delta;
    int& count = youngLengths_[value];
    count += delta;
    if (count == 0) youngLengths_.erase(value);
}

void Pathfinder::age(std::uint64_t time) {
    while (youngFront_ != DistanceCache::kNone &&
           elapsed(time, cache_.at(youngFront_).timestamp) > Settings::PATHFINDER_DISTANCE_CACHE_EXPIRY) {
        countYoung(cache_.at(youngFront_).value, -1);
        youngFront_ = cache_.newerThan(youngFront_);
    }
}

void Pathfinder::remember(const PairKey& key, int value, std::uint64_t time) {
    const std::int32_t known = cache_.find(key);
    if (known == DistanceCache::kNone) {
        if (cache_.full()) evictOldest();
        ++_cacheSize;
        cache_.append(key, value, time);
    } else {
        CacheEntry& entry = cache_.at(known);
        if (elapsed(time, entry.timestamp) <= Settings::PATHFINDER_DISTANCE_CACHE_EXPIRY) {
            countYoung(entry.value, -1);
        } else if (!kept(entry)) {
            ++_cacheSize;  // a purge dropped it: it comes back as a new entry
        }
        if (known == youngFront_) youngFront_ = cache_.newerThan(known);
        entry.value = value;
        entry.timestamp = time;
        cache_.moveToNewest(known);
    }
    if (youngFront_ == DistanceCache::kNone) youngFront_ = cache_.newest();
    countYoung(value, 1);
}

void Pathfinder::evictOldest() {
    const std::int32_t oldest = cache_.oldest();
    const CacheEntry& entry = cache_.at(oldest);
    if (oldest == youngFront_) {
        // Everything is young (age ran at this look-up's time): the oldest young entry goes.
        countYoung(entry.value, -1);
        youngFront_ = cache_.newerThan(oldest);
        --_cacheSize;
    } else if (kept(entry)) {
        --_cacheSize;
    }
    cache_.removeOldest();
}

void Pathfinder::freeDropped(int count) {
    for (; count > 0 && cache_.oldest() != DistanceCache::kNone && cache_.oldest() != youngFront_ &&
           !kept(cache_.at(cache_.oldest()));
         --count) {
        cache_.removeOldest();
    }
}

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
    if (!youngLengths_.empty() && youngLengths_.rbegin()->first > maxDistance) {
        maxDistance = youngLengths_.rbegin()->first;
    }
    PF_LOG("removed " + std::to_string(oldSize - _cacheSize) + " stale entries");
}

}  // namespace bh

/*
 * Keeps a bounded store of route lengths in order of last write. append takes an entry from the
 * free list or from the end of the entry array, links it as newest and probes the index for an
 * empty slot. removeOldest drops the oldest entry's index slot, unlinks it and pushes it on the
 * free list. The cache never evicts by itself, so a caller must remove the oldest entry before
 * appending to a full cache. The index doubles whenever an append would fill more than half of it.
 */
#include "world/grid/DistanceCache.h"

#include <algorithm>

namespace bh {

namespace {
// A power of two, which the masking of slots needs; doubling keeps it one.
constexpr std::size_t kFirstIndexSize = 64;
}  // namespace

DistanceCache::DistanceCache(int capacity) : capacity_(std::max(capacity, 1)), index_(kFirstIndexSize, kNone) {}

std::size_t DistanceCache::hashOf(const Key& key) {
    // The pair is ordered: (a, b) and (b, a) are different keys.
    std::uint64_t h = key.first.key() * 0x9E3779B97F4A7C15ull ^ key.second.key();
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<std::size_t>(h);
}

std::int32_t DistanceCache::find(const Key& key) const {
    const std::size_t mask = index_.size() - 1;
    // The index is never more than half full, so the probe always meets an empty slot.
    for (std::size_t slot = home(key);; slot = (slot + 1) & mask) {
        const std::int32_t entry = index_[slot];
        if (entry == kNone) return kNone;
        if (at(entry).key == key) return entry;
    }
}

std::int32_t DistanceCache::append(const Key& key, int value, std::uint64_t timestamp) {
    // At most half the index is in use, so probes stay short.
    if (static_cast<std::size_t>(size_ + 1) * 2 > index_.size()) growIndex();
    std::int32_t entry;
    if (freeEntries_ != kNone) {
        entry = freeEntries_;
        freeEntries_ = at(entry).newer;
    } else {
        entry = static_cast<std::int32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& stored = at(entry);
    stored.key = key;
    stored.value = value;
    stored.timestamp = timestamp;
    linkNewest(entry);
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = home(key);
    while (index_[slot] != kNone) slot = (slot + 1) & mask;
    index_[slot] = entry;
    ++size_;
    return entry;
}

void DistanceCache::moveToNewest(std::int32_t entry) {
    if (entry == newest_) return;
    unlink(entry);
    linkNewest(entry);
}

void DistanceCache::removeOldest() {
    const std::int32_t entry = oldest_;
    // The slot is found through the entry's key, so it is erased before the entry goes on the free
    // list, where its key can be overwritten.
    eraseFromIndex(entry);
    unlink(entry);
    at(entry).newer = freeEntries_;
    freeEntries_ = entry;
    --size_;
}

std::size_t DistanceCache::bytes() const {
    return entries_.capacity() * sizeof(Entry) + index_.capacity() * sizeof(std::int32_t);
}

void DistanceCache::unlink(std::int32_t entry) {
    Entry& e = at(entry);
    if (e.older != kNone) {
        at(e.older).newer = e.newer;
    } else {
        oldest_ = e.newer;
    }
    if (e.newer != kNone) {
        at(e.newer).older = e.older;
    } else {
        newest_ = e.older;
    }
    e.older = kNone;
    e.newer = kNone;
}

void DistanceCache::linkNewest(std::int32_t entry) {
    Entry& e = at(entry);
    e.older = newest_;
    e.newer = kNone;
    if (newest_ != kNone) {
        at(newest_).newer = entry;
    } else {
        oldest_ = entry;
    }
    newest_ = entry;
}

void DistanceCache::growIndex() {
    std::vector<std::int32_t> old(index_.size() * 2, kNone);
    old.swap(index_);
    const std::size_t mask = index_.size() - 1;
    for (const std::int32_t entry : old) {
        if (entry == kNone) continue;
        std::size_t slot = home(at(entry).key);
        while (index_[slot] != kNone) slot = (slot + 1) & mask;
        index_[slot] = entry;
    }
}

void DistanceCache::eraseFromIndex(std::int32_t entry) {
    const std::size_t mask = index_.size() - 1;
    std::size_t hole = home(at(entry).key);
    while (index_[hole] != entry) hole = (hole + 1) & mask;
    // Shift back every later entry of the run that may sit in the hole, so no search stops short.
    for (std::size_t next = (hole + 1) & mask; index_[next] != kNone; next = (next + 1) & mask) {
        const std::size_t wanted = home(at(index_[next]).key);
        // The entry may move to the hole when its home does not lie cyclically in (hole, next].
        const bool homeBetween = hole <= next ? (hole < wanted && wanted <= next) : (hole < wanted || wanted <= next);
        if (homeBetween) continue;
        index_[hole] = index_[next];
        hole = next;
    }
    index_[hole] = kNone;
}

}  // namespace bh

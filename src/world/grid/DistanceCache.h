#pragma once
// The path finder's store of measured route lengths: entries keyed by a pair of positions, kept in
// the order they were last written (oldest first), at most a fixed number of them.
//
// One flat array holds the entries, threaded oldest to newest through their own indexes, and an
// open-addressing index (linear probing, deletion by shifting back, so no tombstones build up)
// finds them by pair. An entry costs its 40 bytes and two index slots; nothing is allocated per
// entry, and a freed entry's place is taken by the next one written.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/CellPos.h"

namespace bh {

class DistanceCache {
public:
    struct Key {
        CellPos first;
        CellPos second;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        int value = 0;
        std::uint64_t timestamp = 0;
        std::int32_t older = kNone;
        std::int32_t newer = kNone;
    };
    static constexpr std::int32_t kNone = -1;

    // Holds at most `capacity` entries (at least 1).
    explicit DistanceCache(int capacity);

    int size() const { return size_; }
    int capacity() const { return capacity_; }
    bool full() const { return size_ == capacity_; }

    // The entry of a pair, kNone when there is none.
    std::int32_t find(const Key& key) const;
    Entry& at(std::int32_t entry) { return entries_[static_cast<std::size_t>(entry)]; }
    const Entry& at(std::int32_t entry) const { return entries_[static_cast<std::size_t>(entry)]; }
    std::int32_t oldest() const { return oldest_; }
    std::int32_t newest() const { return newest_; }
    std::int32_t newerThan(std::int32_t entry) const { return at(entry).newer; }

    // A new entry for a pair not held yet, at the new end; the cache must not be full.
    std::int32_t append(const Key& key, int value, std::uint64_t timestamp);
    // Moves an entry to the new end.
    void moveToNewest(std::int32_t entry);
    // Forgets the oldest entry; the cache must not be empty.
    void removeOldest();

    // Bytes the entries and the index take as allocated now.
    std::size_t bytes() const;

private:
    static std::size_t hashOf(const Key& key);
    std::size_t home(const Key& key) const { return hashOf(key) & (index_.size() - 1); }
    void unlink(std::int32_t entry);
    void linkNewest(std::int32_t entry);
    // Doubles the index, placing every entry again.
    void growIndex();
    void eraseFromIndex(std::int32_t entry);

    int capacity_;
    int size_ = 0;
    std::vector<Entry> entries_;
    std::int32_t freeEntries_ = kNone;  // freed entries, linked through `newer`
    std::vector<std::int32_t> index_;   // entry per slot, kNone for an empty slot; a power of two in size
    std::int32_t oldest_ = kNone;
    std::int32_t newest_ = kNone;
};

}  // namespace bh

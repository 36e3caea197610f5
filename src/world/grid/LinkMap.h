#pragma once
// Door links made between a room and the station, keyed by the pair's text key
// (GridManager::getKey). Iteration follows insertion order, so the first potential entrance met
// is the same on every run; a record stored under a key already present replaces the earlier one
// in its place.

#include <string>
#include <utility>
#include <vector>

#include "core/Direction.h"

namespace bh {

class Cell;

struct LinkRecord {
    Cell* one = nullptr;             // the cell of the room being linked
    Cell* two = nullptr;             // the neighbouring station cell
    Direction direction;             // from `one` to `two`
    bool potentialEntrance = false;  // `two` is an owned corridor or core cell
};

class LinkMap {
public:
    using Entry = std::pair<std::string, LinkRecord>;

    void set(const std::string& key, const LinkRecord& record);
    const LinkRecord* find(const std::string& key) const;
    bool remove(const std::string& key);
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace bh

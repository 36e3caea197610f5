/*
 * Stores records in a vector searched linearly by key, which keeps insertion order. Pointers
 * returned by find point into that vector, so a later set that appends, or any remove, can
 * invalidate them.
 */
#include "world/grid/LinkMap.h"

#include <algorithm>

namespace bh {

void LinkMap::set(const std::string& key, const LinkRecord& record) {
    for (Entry& entry : entries_) {
        if (entry.first == key) {
            entry.second = record;
            return;
        }
    }
    entries_.emplace_back(key, record);
}

const LinkRecord* LinkMap::find(const std::string& key) const {
    for (const Entry& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

bool LinkMap::remove(const std::string& key) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
}

}  // namespace bh

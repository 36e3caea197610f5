#include "platform/JsonBuilder.h"

#include <functional>
#include <limits>
#include <string_view>
#include <type_traits>

namespace pf {

namespace {

// Up to this many members an object is searched from its start; beyond, through its index.
constexpr std::size_t kIndexFrom = 8;
// Positions in the index take 32 bits.
constexpr std::size_t kMaxMembers = std::numeric_limits<std::uint32_t>::max() - 1;

// An index entry: in its upper 32 bits the key's tag (the low half of its hash, which also places
// the entry), in its lower 32 bits the member's position plus 1, so 0 is a free slot. Most keys
// that differ are told apart by their tags, without a look at the member.
using Entry = std::uint64_t;

std::uint32_t tagOf(std::string_view key) { return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key)); }
std::uint32_t tagOf(Entry entry) { return static_cast<std::uint32_t>(entry >> 32); }
std::uint32_t positionOf(Entry entry) { return static_cast<std::uint32_t>(entry) - 1; }
Entry entryOf(std::uint32_t tag, std::size_t position) {
    return static_cast<Entry>(tag) << 32 | static_cast<std::uint32_t>(position + 1);
}

// The slot for a tag: its own, or the next free one after it.
std::size_t freeSlot(const std::vector<Entry>& index, std::uint32_t tag) {
    const std::size_t mask = index.size() - 1;
    std::size_t slot = tag & mask;
    while (index[slot] != 0) slot = (slot + 1) & mask;
    return slot;
}

// Moves the entries into a table twice as large (a power of 2, at most half full).
void growIndex(std::vector<Entry>& index) {
    std::vector<Entry> larger(2 * index.size(), 0);
    for (const Entry entry : index) {
        if (entry != 0) larger[freeSlot(larger, tagOf(entry))] = entry;
    }
    index.swap(larger);
}

}  // namespace

template <class Json>
bool JsonBuilder<Json>::put(Json&& value) {
    if (depth_ == 0) {
        root_ = std::move(value);
    } else if (open_[depth_ - 1].value->is_array()) {
        open_[depth_ - 1].value->template get_ref<typename Json::array_t&>().push_back(std::move(value));
    } else {
        *member_ = std::move(value);
    }
    return true;
}

template <class Json>
bool JsonBuilder<Json>::open(typename Json::value_t type) {
    if (depth_ >= static_cast<std::size_t>(maxDepth_)) return false;
    put(Json(type));
    // What was just put: the root, a list's last item or the member of the last key.
    Json* value = &root_;
    if (depth_ > 0) {
        Json& parent = *open_[depth_ - 1].value;
        value = parent.is_array() ? &parent.template get_ref<typename Json::array_t&>().back() : member_;
    }
    // A value stays where it is while it is open: its parent takes nothing more until it closes.
    if (depth_ == open_.size()) open_.emplace_back();
    open_[depth_].value = value;
    open_[depth_].index.clear();
    ++depth_;
    return true;
}

template <class Json>
bool JsonBuilder<Json>::close() {
    --depth_;
    return true;
}

template <class Json>
bool JsonBuilder<Json>::key(string_t& key) {
    member_ = memberOf(open_[depth_ - 1], key);
    return member_ != nullptr;
}

template <class Json>
Json* JsonBuilder<Json>::memberOf(Open& object, const string_t& key) {
    auto& map = object.value->template get_ref<typename Json::object_t&>();
    if constexpr (!std::is_same_v<Json, nlohmann::ordered_json>) {
        return &map[key];  // a sorted map finds its keys by itself
    } else {
        auto& members = static_cast<typename Json::object_t::Container&>(map);
        std::vector<Entry>& index = object.index;
        if (index.empty()) {
            for (auto& member : members) {
                ++keyComparisons_;
                if (member.first == key) return &member.second;
            }
            members.emplace_back(key, nullptr);
            if (members.size() == kIndexFrom) {
                index.assign(4 * kIndexFrom, 0);
                for (std::size_t position = 0; position < members.size(); ++position) {
                    const std::uint32_t tag = tagOf(members[position].first);
                    index[freeSlot(index, tag)] = entryOf(tag, position);
                }
            }
            return &members.back().second;
        }
        const std::uint32_t tag = tagOf(key);
        const std::size_t mask = index.size() - 1;
        std::size_t slot = tag & mask;
        for (; index[slot] != 0; slot = (slot + 1) & mask) {
            if (tagOf(index[slot]) != tag) continue;
            auto& member = members[positionOf(index[slot])];
            ++keyComparisons_;
            if (member.first == key) return &member.second;
        }
        if (members.size() >= kMaxMembers) return nullptr;
        members.emplace_back(key, nullptr);
        index[slot] = entryOf(tag, members.size() - 1);
        if (2 * members.size() > index.size()) growIndex(index);
        return &members.back().second;
    }
}

template class JsonBuilder<nlohmann::json>;
template class JsonBuilder<nlohmann::ordered_json>;

}  // namespace pf

#pragma once
// A plain grid position or direction offset.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace bh {

struct CellPos {
    int x = 0;
    int y = 0;

    bool operator==(const CellPos&) const = default;

    // Both coordinates in one number, distinct for distinct positions: the key of position indexes.
    constexpr std::uint64_t key() const {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(y);
    }
    // "x,y", for instance "-1,0", as log lines show a position.
    std::string toString() const { return std::to_string(x) + "," + std::to_string(y); }
};

}  // namespace bh

template <>
struct std::hash<bh::CellPos> {
    std::size_t operator()(const bh::CellPos& position) const noexcept {
        return std::hash<std::uint64_t>{}(position.key());
    }
};

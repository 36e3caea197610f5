#pragma once
// A plain grid position or direction offset.

namespace bh {

struct CellPos {
    int x = 0;
    int y = 0;

    bool operator==(const CellPos&) const = default;
};

}  // namespace bh

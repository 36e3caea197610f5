#pragma once
// What a room costs to build: the resources its builders must deliver.

namespace bh {

struct Price {
    int energy = 0;
    int material = 0;
    int food = 0;

    bool operator==(const Price&) const = default;
};

}  // namespace bh

#pragma once
// A cell of a material field. It holds a limited amount of material that an adjoining extractor
// mines one unit at a time, and is drawn as a cluster of sub-cells that thins out as it is mined.

#include <cstdint>
#include <vector>

#include "world/grid/Cell.h"

namespace bh {

class Inventory;

class ResourceCell : public Cell {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.grid.ResourceCell";
    static constexpr int NUM_CELLS = 25;  // positions of the 5 x 5 sub-cell pattern

    // One shown piece of the cluster, at a position of the 5 x 5 pattern without its corners.
    struct SubCell {
        int x = 0;
        int y = 0;
        int index = 0;  // position in the shuffled list
        std::uint32_t color = 0;
    };

    ResourceCell();
    explicit ResourceCell(Blank blank);

    std::vector<SubCell> subcells;  // the first is removed first
    double _value = 0.0;            // the amount left

    int value() const;
    bool hasResources() const { return value() > 0; }
    // Removes sub-cells from the front until no more are left than whole units.
    void dropSubcells();
    // A fresh shuffled cluster of 21 sub-cells in random shades.
    void initSubcells();
    // Mines one unit into the inventory; nothing when the field is exhausted. Whether a unit went
    // in (an inventory at its maximum cuts it off).
    bool getResource(Inventory& inventory);

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;
};

}  // namespace bh

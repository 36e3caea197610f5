/*
 * Models a mined material cell. The constructor builds a shuffled cluster and sets the amount to
 * its piece count. Each mining subtracts a configured amount and trims pieces from the front down
 * to the whole units left. Loading rebuilds a new random cluster and trims it the same way, as
 * only the amount is saved.
 */
#include "world/grid/ResourceCell.h"

#include <algorithm>
#include <cmath>

#include "core/ArrayTools.h"
#include "core/ColorConverter.h"
#include "core/Settings.h"
#include "core/WorldRandom.h"
#include "platform/NumberFormat.h"
#include "save/Archive.h"
#include "world/grid/Inventory.h"

namespace bh {

namespace {

// These are the four corners of the 5 x 5 pattern; skipping them leaves 21 pieces.
bool isPatternCorner(int position) { return position == 0 || position == 4 || position == 20 || position == 24; }

}  // namespace

ResourceCell::ResourceCell() : Cell(CellType::resourceMaterial) {
    constructed = true;
    renderable = false;
    initSubcells();
    // The amount starts equal to the piece count, so one piece stands for each whole unit.
    _value = static_cast<double>(subcells.size());
}

ResourceCell::ResourceCell(Blank blank) : Cell(blank) {}

// The amount is floored before it becomes an int, so 2.7 counts as 2 units.
int ResourceCell::value() const { return pf::truncateToInt(std::floor(_value)); }

void ResourceCell::initSubcells() {
    pf::Random& random = WorldRandom::presentation();
    subcells.clear();
    for (int position = 0; position < NUM_CELLS; ++position) {
        if (isPatternCorner(position)) continue;
        // Shades vary only in lightness, from 0.3 to 0.6, at a fixed hue and saturation.
        const double lightness = 0.3 + 0.3 * random.next();
        // The column is position % 5 and the row is position / 5, so position 7 lands at (2, 1).
        subcells.push_back({position % 5, position / 5, position, ColorConverter::hslToInt({330.0, 0.4, lightness})});
    }
    ArrayTools::shuffle(subcells, random);
    for (std::size_t j = 0; j < subcells.size(); ++j) subcells[j].index = static_cast<int>(j);
}

void ResourceCell::dropSubcells() {
    // A negative amount keeps no pieces instead of a negative count.
    const int keep = std::max(0, value());
    while (static_cast<int>(subcells.size()) > keep) subcells.erase(subcells.begin());
}

bool ResourceCell::getResource(Inventory& inventory) {
    if (!hasResources()) return false;
    _value -= Settings::HARVESTER_CONSUME_MULTIPLIER;
    dropSubcells();
    const int before = inventory.get(Resource::material);
    // The field loses its amount even when the inventory takes nothing. The result is true only if
    // the count rose.
    return inventory.add(Resource::material, 1, ResourceFlow::mined) > before;
}

void ResourceCell::archive(Archive& a) {
    Cell::archive(a);
    a.field("value", _value);
    if (a.loading()) {
        // The sub-cells are not saved: a fresh cluster trimmed to what is left.
        initSubcells();
        dropSubcells();
    }
}

}  // namespace bh

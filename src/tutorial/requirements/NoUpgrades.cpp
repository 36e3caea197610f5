/*
 * Holds when the station's upgrade flags contain no true entry. An empty flag list also holds.
 */
#include "tutorial/requirements/NoUpgrades.h"

#include <algorithm>

#include "world/grid/Station.h"

namespace bh {

bool NoUpgrades::test() const {
    const std::vector<bool>& flags = station().upgrades;
    return std::find(flags.begin(), flags.end(), true) == flags.end();
}

}  // namespace bh

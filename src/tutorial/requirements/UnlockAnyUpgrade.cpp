/*
 * Scans the station's upgrade flags for any set one; init notes whether one was already set, and
 * that note keeps test false.
 */
#include "tutorial/requirements/UnlockAnyUpgrade.h"

#include <algorithm>

#include "world/grid/Station.h"

namespace bh {

void UnlockAnyUpgrade::init(const RequirementContext& context) {
    Requirement::init(context);
    // Recomputed on every init, so binding again clears an earlier block.
    _wasUnlockedOnInit = _ignoreUnlockedOnInit && anyUnlocked();
}

bool UnlockAnyUpgrade::test() const { return !_wasUnlockedOnInit && anyUnlocked(); }

bool UnlockAnyUpgrade::anyUnlocked() const {
    const std::vector<bool>& flags = station().upgrades;
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

}  // namespace bh

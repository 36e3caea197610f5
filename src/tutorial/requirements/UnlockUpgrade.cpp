/*
 * Reads one upgrade's flag from the station's upgrade flags by its enum value; init takes a
 * snapshot of that flag when ignoring is asked, and a true snapshot keeps test false.
 */
#include "tutorial/requirements/UnlockUpgrade.h"

#include <string>

#include "platform/Log.h"
#include "world/grid/Station.h"

namespace bh {

void UnlockUpgrade::init(const RequirementContext& context) {
    Requirement::init(context);
    _wasUnlockedOnInit = false;
    if (!_ignoreUnlockedOnInit) return;
    _wasUnlockedOnInit = unlocked();
    if (_wasUnlockedOnInit) PF_LOG(std::string(upgradeName(_type)) + " was unlocked on init");
}

bool UnlockUpgrade::test() const { return !_wasUnlockedOnInit && unlocked(); }

bool UnlockUpgrade::unlocked() const {
    const std::vector<bool>& flags = station().upgrades;
    const auto index = static_cast<int>(_type);
    // An index outside the flag vector reads as locked.
    return index >= 0 && index < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(index)];
}

}  // namespace bh

/*
 * Gives each upgrade the name stored in a table that follows the enum's index order.
 */
#include "core/Upgrade.h"

#include <array>

namespace bh {

std::string_view upgradeName(Upgrade upgrade) {
    static constexpr std::array<std::string_view, kUpgradeCount> names = {
        "weaponRange",   "minionSpeed", "betterHarvesters",  "delaySpawn",
        "instabuilders", "minionBoost", "infiniteMaterials", "instantCrew"};
    const int index = static_cast<int>(upgrade);
    // none (-1) and any value cast from outside 0..kUpgradeCount-1 both read as "none".
    if (index < 0 || index >= kUpgradeCount) return "none";
    return names[static_cast<std::size_t>(index)];
}

}  // namespace bh

#pragma once
// The upgrades that monoliths hold. Saved as its index; `none` (-1) is the saved "no upgrade".

#include <string_view>

namespace bh {

enum class Upgrade : int {
    none = -1,
    weaponRange = 0,
    minionSpeed,
    betterHarvesters,
    delaySpawn,
    instabuilders,
    minionBoost,
    infiniteMaterials,
    instantCrew,
};

inline constexpr int kUpgradeCount = 8;

// The value's own name ("weaponRange"); "none" for none.
std::string_view upgradeName(Upgrade upgrade);

}  // namespace bh

#pragma once
// Test support: every upgrade unlocked the way research unlocks it, and the run-time settings read
// whole, so a test can compare what unlocking changed with what a reset puts back.

#include <map>
#include <string_view>

#include "core/Settings.h"
#include "core/Upgrade.h"
#include "world/grid/Station.h"

namespace bh::test {

// Every run-time setting by name.
inline std::map<std::string_view, SettingValue> runtimeSettings() {
    std::map<std::string_view, SettingValue> values;
    for (const std::string_view name : Settings::runtimeNames()) values.emplace(name, *Settings::get(name));
    return values;
}

// Every upgrade through the station's unlock, in upgrade order; with no room, no crew arrives.
inline void unlockEveryUpgrade(Station& station) {
    for (int i = 0; i < kUpgradeCount; ++i) station.unlockUpgrade(static_cast<Upgrade>(i), nullptr);
}

}  // namespace bh::test

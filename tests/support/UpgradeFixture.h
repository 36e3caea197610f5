#pragma once
// Test support: the settings as the eight upgrades leave them between them.

#include "core/Settings.h"

namespace bh::test {

inline void applyEveryUpgrade() {
    Settings::WEAPON_RANGE = Settings::WEAPON_RANGE_UPGRADE;
    Settings::MINION_MOVE_SPEED = Settings::MINION_MOVE_SPEED_UPGRADE;
    Settings::HARVESTER_CONSUME_MULTIPLIER = 0;
    Settings::HARVESTER_SPEED = Settings::HARVESTER_SPEED_UPGRADE;
    Settings::ENEMY_SPAWN_DELAY = Settings::ENEMY_SPAWN_DELAY_UPGRADE;
    Settings::MINION_BOOST_ENABLE = true;
}

}  // namespace bh::test

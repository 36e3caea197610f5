/*
 * Implements the weapons module, which produces nothing and whose progress moves at WEAPON_SPEED.
 * It counts minions that pass the base crew test, hold the weapons job and are armed.
 */
#include "world/modules/WeaponModule.h"

#include <string>

#include "core/Settings.h"
#include "world/actors/Minion.h"
#include "world/tasks/BaseTask.h"

namespace bh {

WeaponModule::WeaponModule(Room* room) : CountedMinionModule(room, Resource::none) {}

WeaponModule::WeaponModule(Blank blank) : CountedMinionModule(blank) {}

double WeaponModule::progressSpeed() const { return Settings::WEAPON_SPEED; }

bool WeaponModule::testMinion(const Minion& minion) const {
    return CountedMinionModule::testMinion(minion) && minion.task->type == TaskType::weapons && minion.armed;
}

std::string WeaponModule::info() const {
    const std::string limit = std::to_string(Settings::WEAPON_MAX_MINIONS);
    // Manning is judged by the charge, not the count: with progress at 0 the text shows 0 whatever
    // minionCount holds.
    if (progress > 0) return "manned (" + std::to_string(minionCount) + " of " + limit + ") ";
    return "not manned (0 of " + limit + ") ";
}

}  // namespace bh

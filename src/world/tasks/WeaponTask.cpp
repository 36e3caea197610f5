/*
 * Mans a weapons room: scoring picks built weapons rooms with fewer than WEAPON_MAX_MINIONS other
 * occupants, nearest first. Each arrival refills the module's progress to TASK_WEAPON_BOOST and
 * aims at a random cell there. The constructor disarms the minion, and the first home arrival arms
 * it. Each frame, update runs the base re-plan, then drives the minion's shooter, scanning the
 * station's enemies when it is ready, and finally heals an armed, living minion.
 */
#include "world/tasks/WeaponTask.h"

#include <vector>

#include "core/Settings.h"
#include "core/WorldEffects.h"
#include "save/Archive.h"
#include "world/actors/Enemy.h"
#include "world/actors/Minion.h"
#include "world/actors/Shooter.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/ModuleBase.h"

namespace bh {

WeaponTask::WeaponTask(Minion* worker, Station* owner) : BaseTask(TaskType::weapons, worker, owner) {
    if (minion != nullptr) minion->armed = false;
}

WeaponTask::WeaponTask(Blank blank) : BaseTask(blank) {}

double WeaponTask::scoreHomeRoom(Room& room) {
    if (!room.constructed() || room.type() != CellType::weapon) return -1.0;
    if (othersHomedIn(room) >= Settings::WEAPON_MAX_MINIONS) return -1.0;
    const std::optional<double> distance = distanceToEntrance(room);
    if (!distance) return -1.0;
    // E.g. distance 0.5 scores 0.5; distance 2 scores −1, the same value as a refused room.
    return 1.0 - *distance;
}

double WeaponTask::scoreSourceRoom(Room& room) { return &room == homeRoom ? 1.0 : -1.0; }

void WeaponTask::arriveAtHome() {
    BaseTask::arriveAtHome();
    if (!minion->armed) station->effects().playSoundAt(Sfx::minion_pickup_weapon, minion->x, minion->y);
    minion->armed = true;
    recharge();
}

void WeaponTask::arriveAtSource() {
    BaseTask::arriveAtSource();
    recharge();
}

void WeaponTask::recharge() {
    targetCell = homeRoom != nullptr ? homeRoom->getRandomCell() : nullptr;
    if (homeRoom == nullptr || homeRoom->module == nullptr) return;
    ModuleBase& module = *homeRoom->module;
    // Passes the gap to TASK_WEAPON_BOOST: with progress 0.3 and a boost of 1.0, it adds 0.7.
    module.addProgress(Settings::TASK_WEAPON_BOOST - module.progress);
}

void WeaponTask::update(double dt, bool force) {
    BaseTask::update(dt, force);
    if (Shooter* weapon = minion->shooter) {
        weapon->update(minion->x, minion->y, dt, station->effects(), minion->armed);
        if (weapon->readyToScan()) {
            // scan takes Actor pointers, so the enemy list is copied into that form.
            const std::vector<Actor*> enemies(station->enemies.begin(), station->enemies.end());
            weapon->scan(enemies);
        }
    }
    if (minion->armed && minion->isAlive()) minion->heal(dt * Settings::MINION_HEAL_SPEED);
}

void WeaponTask::archive(Archive& a) {
    BaseTask::archive(a);
    requireKind(a, TaskType::weapons);
}

}  // namespace bh

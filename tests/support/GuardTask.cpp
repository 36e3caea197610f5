/*
 * Keeps a minion posted on one cell. recalculate aims the walk, and the home and source rooms, at
 * the post and the room that holds it. Arriving arms the minion and keeps the post as its target.
 * Each update drives the weapon, scans the station's enemies when the weapon is ready, and heals
 * an armed minion that is alive.
 */
#include "support/GuardTask.h"

#include <vector>

#include "actors/Actor.h"
#include "actors/Minion.h"
#include "actors/Shooter.h"
#include "core/Settings.h"
#include "core/WorldEffects.h"
#include "grid/Cell.h"
#include "grid/Station.h"
#include "grid/StationEnemy.h"
#include "save/Archive.h"

namespace bh {

GuardTask::GuardTask(Minion* worker, Station* owner, Cell* postCell)
    : BaseTask(TaskType::idle, worker, owner), post(postCell) {}

void GuardTask::armNow() {
    // The sound plays only when the minion goes from unarmed to armed, so a second arrival or a
    // repeated armNow stays silent.
    if (!minion->armed) station->effects().playSoundAt(Sfx::minion_pickup_weapon, minion->x, minion->y);
    minion->armed = true;
}

void GuardTask::recalculate() {
    targetCell = post;
    // With no post, homeRoom and sourceRoom are both left null.
    homeRoom = post != nullptr ? station->getRoom(post->x, post->y) : nullptr;
    sourceRoom = homeRoom;
}

void GuardTask::arriveAtHome() {
    addRoomActivity();
    armNow();
    targetCell = post;
}

void GuardTask::update(double dt, bool force) {
    BaseTask::update(dt, force);
    Shooter* weapon = minion->shooter;
    if (weapon == nullptr) return;
    weapon->update(minion->x, minion->y, dt, station->effects(), minion->armed);
    if (weapon->readyToScan()) {
        std::vector<Actor*> enemies;
        for (StationEnemy* enemy : station->enemies) {
            // Only enemies that are also Actors go to the scan; the rest are skipped.
            if (auto* actor = dynamic_cast<Actor*>(enemy)) enemies.push_back(actor);
        }
        weapon->scan(enemies);
    }
    // Healing scales with the frame time: a 1/60 s frame heals one sixtieth of MINION_HEAL_SPEED.
    if (minion->armed && minion->isAlive()) minion->heal(dt * Settings::MINION_HEAL_SPEED);
}

void GuardTask::archive(Archive& a) {
    BaseTask::archive(a);
    a.ref("post", post);
}

}  // namespace bh

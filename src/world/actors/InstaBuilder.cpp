/*
 * Specializes a minion into a builder that drops its weapon, swaps its idle job for an
 * instant-construction one, doubles its drawn speed and ignores later jobs and pick-ups.
 */
#include "world/actors/InstaBuilder.h"

#include "core/WorldEffects.h"
#include "world/tasks/InstantConstructionTask.h"

namespace bh {

InstaBuilder::InstaBuilder(Station* owner, Cell* cell) : Minion(owner, cell) {
    shooter = nullptr;
    task = BaseTask::make<InstantConstructionTask>(this, station);
    _speed *= 2;
}

InstaBuilder::InstaBuilder(Blank blank) : Minion(blank) {}

void InstaBuilder::playSpawnSound() { effects().playSoundAt(Sfx::instabuilder_spawn, x, y); }

void InstaBuilder::playDeathSound() { effects().playSoundAt(Sfx::instabuilder_die, x, y); }

void InstaBuilder::pickUp(Resource, Inventory&) {}

void InstaBuilder::setTask(BaseTask*) {}

}  // namespace bh

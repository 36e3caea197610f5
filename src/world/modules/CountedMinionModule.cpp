/*
 * Counts into minionCount the station's minions whose task has this room as its home. A count runs
 * at every addProgress and in update once the cooldown has passed, while progress is above 0. Each
 * count restarts the cooldown at kCountEvery.
 */
#include "world/modules/CountedMinionModule.h"

#include <cmath>

#include "save/Archive.h"
#include "world/actors/Minion.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/tasks/BaseTask.h"

namespace bh {

CountedMinionModule::CountedMinionModule(Room* room, Resource produces) : ModuleBase(room, produces) {}

CountedMinionModule::CountedMinionModule(Blank blank) : ModuleBase(blank) {}

bool CountedMinionModule::testMinion(const Minion& minion) const {
    return minion.task != nullptr && minion.task->homeRoom == _room;
}

void CountedMinionModule::countMinions() {
    int count = 0;
    if (Station* owner = station()) {
        for (const Minion* minion : owner->minions) {
            if (testMinion(*minion)) ++count;
        }
    }
    minionCount = count;
    _checkCooldown = kCountEvery;
}

void CountedMinionModule::addProgress(double amount) {
    ModuleBase::addProgress(amount);
    countMinions();
}

void CountedMinionModule::update(double dt) {
    ModuleBase::update(dt);
    // The check comes before the decrement, so it sees the value left negative by the previous
    // update.
    if (progress > 0 && _checkCooldown < 0) countMinions();
    _checkCooldown -= dt;
    // A NaN cooldown never compares below 0 and would stop counting for good, so it is reset.
    if (std::isnan(_checkCooldown)) _checkCooldown = 0;
}

void CountedMinionModule::archive(Archive& a) {
    ModuleBase::archive(a);
    // Written for the record; a loaded module counts again from 0.
    if (a.saving()) {
        a.field("checkCooldown", _checkCooldown);
    } else {
        _checkCooldown = 0.0;
    }
}

}  // namespace bh

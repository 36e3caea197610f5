/*
 * Keeps a minion walking between built rooms. Each room is scored by a preference hashed from its
 * entrance, the salt and the visit count, minus route cost and activity. Each arrival counts a
 * visit and plans again, unless a fixed target overrides planning.
 */
#include "RoamTask.h"

#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Room.h"

namespace bench {

RoamTask::RoamTask(bh::Minion* worker, bh::Station* owner, unsigned salt, bh::Cell* fixedTarget)
    : BaseTask(bh::TaskType::construction, worker, owner), salt_(salt), fixedTarget_(fixedTarget) {}

void RoamTask::recalculate() {
    if (fixedTarget_ == nullptr) return BaseTask::recalculate();
    targetCell = fixedTarget_;
}

double RoamTask::scoreHomeRoom(bh::Room& room) {
    if (&room == lastVisited_ || !room.constructed() || room.entrance == nullptr) return -1;
    unsigned mix = static_cast<unsigned>(room.entrance->x * 73856093) ^
                   static_cast<unsigned>(room.entrance->y * 19349663) ^ (salt_ * 83492791u) ^ (visits_ * 2654435761u);
    mix ^= mix >> 13;
    mix *= 0x5bd1e995u;
    mix ^= mix >> 15;
    // The preference lies between 0 and 0.999, so before costs a score runs from 3 to about 5.
    const double preference = (mix % 1000) / 1000.0;
    return 3 + 2 * preference - scoreDistance(*minion->currentCell, *room.entrance) - room.activity;
}

void RoamTask::arriveAtHome() {
    lastVisited_ = homeRoom;
    ++visits_;
    recalculate();
}

}  // namespace bench

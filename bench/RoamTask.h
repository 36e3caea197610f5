#pragma once
// A benchmark job that keeps a minion on the move the way construction and supply jobs do: every
// plan scores every built room by its route length from the minion (one distance look-up per room),
// walks to the best, and plans again on arrival. A preference drawn per minion and visit spreads
// the crew over the station. It counts as a construction job, so prioritising a room re-plans it.
// With a fixed target it only ever walks there (a stuck minion when no route leads there).

#include "world/tasks/BaseTask.h"

namespace bench {

class RoamTask : public bh::BaseTask {
public:
    RoamTask(bh::Minion* worker, bh::Station* owner, unsigned salt, bh::Cell* fixedTarget = nullptr);

    void recalculate() override;
    double scoreHomeRoom(bh::Room& room) override;
    void arriveAtHome() override;

private:
    unsigned salt_;
    bh::Cell* fixedTarget_;
    unsigned visits_ = 0;
    const bh::Room* lastVisited_ = nullptr;
};

}  // namespace bench

#pragma once
// A job for tests of walking: it targets one chosen cell (its home is the room there, if any) and
// counts the calls the minion makes on it. Change `goal` and call recalculate to send the minion
// elsewhere; a goal of none leaves the job without a target. It counts as an idle job unless told
// otherwise, so the job totals never send it back to idle.

#include "world/tasks/BaseTask.h"

namespace bh {

class WalkTask : public BaseTask {
public:
    static constexpr const char* kClassPath = "test.WalkTask";

    WalkTask(Minion* worker, Station* owner, Cell* goalCell, TaskType kind = TaskType::idle);
    explicit WalkTask(Blank blank) : BaseTask(blank) {}

    Cell* goal = nullptr;
    int replans = 0;
    int homeArrivals = 0;
    int sourceArrivals = 0;

    void recalculate() override;
    void arriveAtHome() override;
    void arriveAtSource() override;

    std::string_view classPath() const override { return kClassPath; }
    // Saved so that stations with walking minions save and load; the counts are not.
    void archive(Archive& a) override;
};

}  // namespace bh

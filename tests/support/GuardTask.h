#pragma once
// A stand-in for the weapons job, for scenarios that need armed minions: the minion walks to a
// chosen cell and stays there, is armed when it arrives (or at once, when told), runs its weapon
// against the station's enemies and heals as armed crew do. It counts as an idle job, so the job
// totals never send it back to idle.

#include "tasks/BaseTask.h"

namespace bh {

class GuardTask : public BaseTask {
public:
    static constexpr const char* kClassPath = "test.GuardTask";

    GuardTask(Minion* worker, Station* owner, Cell* post);
    explicit GuardTask(Blank blank) : BaseTask(blank) {}

    Cell* post = nullptr;

    // Arms the minion now, without the walk.
    void armNow();

    void recalculate() override;
    void arriveAtHome() override;
    void arriveAtSource() override { arriveAtHome(); }
    void update(double dt, bool force) override;

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;
};

}  // namespace bh

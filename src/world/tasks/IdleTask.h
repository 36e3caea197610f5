#pragma once
// The job of a minion with nothing to do: no rooms, no target, and always counted as active, so
// its periodic re-plan runs only when forced.

#include "world/tasks/BaseTask.h"

namespace bh {

class IdleTask : public BaseTask {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.tasks.IdleTask";

    IdleTask(Minion* worker, Station* owner);
    explicit IdleTask(Blank blank);

    bool active() const override { return true; }
    // No home, no source, no target, and no room activity.
    void recalculate() override;

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;
};

}  // namespace bh

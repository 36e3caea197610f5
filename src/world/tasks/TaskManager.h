#pragma once
// The bookkeeping side of the jobs: makes jobs of the kind the player assigns, decides from the
// station's rooms which kinds can be worked, counts the controllable minions of each kind, sends
// the idle minions of kinds that are no longer available back to idle, and announces each recount
// with a "change" event.
//
// The totals belong to the world's manager (the task picker and the tutorial's job counts read them
// through it) and outlive any one game; a consumer that kept an old list keeps old totals. A new
// game empties their lists of minions (the kinds and their availability stay until the first
// recount), so they never name a minion of a freed world.

#include <optional>
#include <vector>

#include "core/CellType.h"
#include "core/TaskType.h"
#include "platform/EventDispatcher.h"
#include "world/tasks/TaskRecord.h"

namespace bh {

class BaseTask;
class BuildManager;
class Minion;
class Station;

class TaskManager : public pf::EventDispatcher {
public:
    static constexpr const char* CHANGE = "change";

    // Counts once, so the totals exist and a "change" went out before the manager is used.
    explicit TaskManager(BuildManager& build);

    // The totals of the last update, one record per kind at the kind's index; none before the first.
    const std::optional<std::vector<TaskRecord>>& tasks() const;
    // Back to no totals.
    void resetTasks() { _tasks.reset(); }
    // The totals name no minion any more (a new game: the last game's crew is going).
    void forgetCrew();

    // A new job of the kind for the minion, planned already; none for a kind without a job.
    static BaseTask* getTaskInstanceStatic(TaskType type, Minion& minion, Station& station);
    // The same on the build manager's current station.
    BaseTask* getTaskInstance(TaskType type, Minion& minion) const;
    // The station has a built room of the type with an owned entrance (a decoded monolith does not
    // count).
    bool hasRoom(CellType cellType) const;
    // Idle: the previous totals listed an idle minion as active (true before the first update).
    bool isAvailable(TaskType type) const;
    // The totals counted afresh from the station's minions.
    std::vector<TaskRecord> getMinionTasks() const;
    // Recount, send the idle minions of unavailable kinds to idle, announce "change".
    void update();

    // Every construction job on the station plans again now (the player prioritised a room).
    static void replanConstruction(Station& station);

private:
    Station& station() const;

    BuildManager& _build;
    std::optional<std::vector<TaskRecord>> _tasks;
};

}  // namespace bh

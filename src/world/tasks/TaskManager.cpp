/*
 * Keeps the job totals for the build manager's station. update recounts through getMinionTasks,
 * which tags each kind with isAvailable and files each controllable minion under its job's kind as
 * active or inactive. Minions without a target in unavailable kinds then get a fresh idle job, and
 * a change event follows. Idle availability reads the totals from before the recount, so the new
 * totals are stored only after counting. The asserting accessor and forgetCrew keep the stored
 * totals from naming minions of a freed world.
 */
#include "world/tasks/TaskManager.h"

#include "core/WorldArena.h"
#include "platform/Assert.h"
#include "platform/Event.h"
#include "world/actors/Minion.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/ModuleBase.h"
#include "world/tasks/BaseTask.h"
#include "world/tasks/ConstructionTask.h"
#include "world/tasks/IdleTask.h"
#include "world/tasks/ReactorTask.h"
#include "world/tasks/ResearchTask.h"
#include "world/tasks/SupplyKitchenTask.h"
#include "world/tasks/WeaponTask.h"

namespace bh {

namespace {

// The record of a kind in a list of totals, one per kind at the kind's index.
template <class Totals>
auto& recordOf(Totals& totals, TaskType type) {
    const auto index = static_cast<std::size_t>(type);
    // Totals are built with kTaskTypeCount records indexed by kind, so an index at or past the
    // size breaks that invariant.
    BH_ASSERT(index < totals.size(), "job totals hold one record per kind");
    return totals[index];
}

bool namesOnlyLiveMinions(const std::vector<TaskRecord>& totals) {
    for (const TaskRecord& record : totals) {
        for (const auto* list : {&record.inactive, &record.active}) {
            for (const Minion* minion : *list) {
                // A single minion the arena does not hold fails the whole check.
                if (!WorldArena::holds(minion)) return false;
            }
        }
    }
    return true;
}

}  // namespace

TaskManager::TaskManager(BuildManager& build) : _build(build) { update(); }

const std::optional<std::vector<TaskRecord>>& TaskManager::tasks() const {
    BH_ASSERT(!_tasks || namesOnlyLiveMinions(*_tasks), "the job totals name a minion of a freed world");
    return _tasks;
}

// The totals outlive a game, but not its crew: a new game frees the world before the last one, so
// the totals forget the minions they name (a second new game before any frame would otherwise
// leave them naming freed ones). The kinds and their availability stay until the first recount.
void TaskManager::forgetCrew() {
    if (!_tasks) return;
    for (TaskRecord& record : *_tasks) {
        record.inactive.clear();
        record.active.clear();
    }
}

Station& TaskManager::station() const { return *_build.station; }

BaseTask* TaskManager::getTaskInstanceStatic(TaskType type, Minion& minion, Station& station) {
    switch (type) {
        case TaskType::idle: return BaseTask::make<IdleTask>(&minion, &station);
        case TaskType::reactor: return BaseTask::make<ReactorTask>(&minion, &station);
        case TaskType::supply: return BaseTask::make<SupplyKitchenTask>(&minion, &station);
        case TaskType::construction: return BaseTask::make<ConstructionTask>(&minion, &station);
        case TaskType::weapons: return BaseTask::make<WeaponTask>(&minion, &station);
        case TaskType::research: return BaseTask::make<ResearchTask>(&minion, &station);
        // TaskType::none and any other kind without a job class give nullptr.
        default: return nullptr;
    }
}

BaseTask* TaskManager::getTaskInstance(TaskType type, Minion& minion) const {
    return getTaskInstanceStatic(type, minion, station());
}

bool TaskManager::hasRoom(CellType cellType) const {
    for (const Room* room : station().rooms) {
        // Rooms still being built, rooms with no entrance or an entrance marked enemy, and decoded
        // monoliths never make a kind workable.
        if (room->constructionProgress < 1.0) continue;
        if (room->entrance == nullptr || room->entrance->enemy) continue;
        const bool decoded =
            room->type() == CellType::monolith && room->module != nullptr && room->module->progress == 1.0;
        if (decoded) continue;
        if (room->type() == cellType) return true;
    }
    return false;
}

bool TaskManager::isAvailable(TaskType type) const {
    switch (type) {
        // Idle jobs are always active, so idle stays available while the previous count found any
        // idle minion; getMinionTasks calls this before update stores the new totals.
        case TaskType::idle: return !_tasks || !recordOf(*_tasks, TaskType::idle).active.empty();
        case TaskType::reactor: return hasRoom(CellType::reactor);
        case TaskType::supply: return hasRoom(CellType::kitchen) && hasRoom(CellType::garden);
        // Construction needs only a station with at least one room.
        case TaskType::construction: return station().roomCount() > 0;
        case TaskType::weapons: return hasRoom(CellType::weapon);
        case TaskType::research: return hasRoom(CellType::monolith);
        default: return false;
    }
}

std::vector<TaskRecord> TaskManager::getMinionTasks() const {
    std::vector<TaskRecord> totals(kTaskTypeCount);
    for (const TaskType type : kTaskTypes) {
        TaskRecord& record = recordOf(totals, type);
        record.task = type;
        record.available = isAvailable(type);
    }
    for (Minion* minion : station().minions) {
        // Each controllable minion is dereferenced through its task, so such a minion must carry
        // one.
        if (!minion->controllable()) continue;
        const TaskType kind = minion->task->type;
        // Kinds outside the index range are left uncounted instead of tripping recordOf's assert.
        if (static_cast<int>(kind) < 0 || static_cast<int>(kind) >= kTaskTypeCount) continue;
        TaskRecord& record = recordOf(totals, kind);
        (minion->task->active() ? record.active : record.inactive).push_back(minion);
    }
    return totals;
}

void TaskManager::update() {
    // The previous totals stay in _tasks while getMinionTasks runs, which the idle availability
    // check relies on.
    _tasks = getMinionTasks();
    std::vector<TaskRecord>& totals = *_tasks;
    TaskRecord& idle = recordOf(totals, TaskType::idle);
    for (TaskRecord& record : totals) {
        if (record.task == TaskType::idle || record.available) continue;
        // Only minions without a target go; the others keep working until they lose it.
        for (Minion* minion : record.inactive) {
            minion->setTask(getTaskInstanceStatic(TaskType::idle, *minion, *minion->station));
            // Moved minions are listed under idle at once, so listeners of this change already see
            // them there.
            idle.inactive.push_back(minion);
        }
        // Cleared only after the loop, which iterates this list.
        record.inactive.clear();
    }
    pf::Event change(CHANGE);
    dispatchEvent(change);
}

void TaskManager::replanConstruction(Station& station) {
    for (Minion* minion : station.minions) {
        // Every minion of the station is dereferenced through its task; jobs of other kinds keep
        // their plan.
        if (minion->task->type == TaskType::construction) minion->task->recalculate();
    }
}

}  // namespace bh

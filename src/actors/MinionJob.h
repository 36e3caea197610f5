#pragma once
// A minion's job as the minion sees it: the rooms it works for, the cell it walks to next, and the
// calls it makes on arrival and every frame. The jobs layer implements the planning (BaseTask and
// its kinds); this layer only walks and carries.

#include "core/TaskType.h"
#include "save/Serializable.h"

namespace bh {

class Cell;
class Minion;
class Room;
class Station;

class MinionJob : public Serializable {
public:
    MinionJob(TaskType kind, Minion* worker, Station* owner);
    explicit MinionJob(Blank blank);

    Station* station = nullptr;  // not owned
    TaskType type = TaskType::none;
    Minion* minion = nullptr;  // the minion owns the job; the job only refers back
    Room* homeRoom = nullptr;
    Room* sourceRoom = nullptr;
    Cell* targetCell = nullptr;   // where the minion walks next
    double recalcCooldown = 0.0;  // seconds of game time until the next periodic re-plan
    bool inHomeRoom = false;      // kept current only by the research job

    // The job has a target cell (the idle job: always).
    virtual bool active() const { return targetCell != nullptr; }
    virtual void arriveAtSource() = 0;
    virtual void arriveAtHome() = 0;
    virtual void recalculate() = 0;
    // Per frame; `force` (the minion has no path) re-plans at the periodic check even when active.
    virtual void update(double dt, bool force) = 0;
};

}  // namespace bh

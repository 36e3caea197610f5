#pragma once
// The common planning of every job: choose a home room (where the work is delivered or done) and,
// for the kinds that fetch, a source room, by scoring every room of the station and keeping the
// best; walk to the source first, then home; re-plan on a randomised cycle of about two seconds.
//
// A job plans as soon as it is made. The planning is virtual, so a constructor cannot run it for
// the most-derived kind: make jobs with BaseTask::make, which constructs and then plans.
//
// The minion owns its job and walks to its target cell; the job only refers back to the minion.

#include <optional>
#include <utility>

#include "core/TaskType.h"
#include "core/WorldArena.h"
#include "save/Serializable.h"

namespace bh {

class Cell;
class Minion;
class Room;
class Station;

class BaseTask : public Serializable {
public:
    // A new job of kind T for (minion, station) that has already made its first plan.
    template <class T, class... Args>
    static T* make(Args&&... args) {
        T* task = WorldArena::make<T>(std::forward<Args>(args)...);
        task->init();
        return task;
    }

    BaseTask(TaskType kind, Minion* worker, Station* owner);
    explicit BaseTask(Blank blank);

    Station* station = nullptr;  // not owned
    TaskType type = TaskType::none;
    Minion* minion = nullptr;
    Room* homeRoom = nullptr;
    Room* sourceRoom = nullptr;
    Cell* targetCell = nullptr;   // where the minion walks next
    double recalcCooldown = 0.0;  // seconds of game time until the next periodic re-plan
    bool inHomeRoom = false;      // kept current only by the research job

    // Sets the home, moving this job between the rooms' counts of homed minions when it counts.
    void setHome(Room* room);
    // The job counts in its home's count of homed minions (Room::homedMinions) from when it becomes
    // the current job of a listed minion until it stops being either; the station and the minion
    // call these. Leaving takes it out of the room it was counted in, so a home written directly
    // in between never unbalances a count.
    void joinCrew();
    void leaveCrew();
    bool inCrew() const { return inCrew_; }
    bool countedIn(const Room& room) const { return inCrew_ && countedHome_ == &room; }

    // The first plan (make runs it once the object is whole).
    virtual void init();
    // The job has a target cell (the idle job: always).
    virtual bool active() const { return targetCell != nullptr; }

    // The path finder's route length from one cell to another over its longest measured route:
    // 0..1 when reachable, slightly negative when not (so an unreachable room scores a little
    // better than one at distance 0).
    double scoreDistance(const Cell& from, const Cell& to) const;
    // Base: walk home next (none without a home).
    virtual void arriveAtSource();
    // Base: walk to the source next (none without a source).
    virtual void arriveAtHome();
    void addRoomActivity();
    // Home first; when one is found, its task cell, then the source's when there is one. Without
    // a home the source is not searched and keeps its value.
    virtual void recalculate();
    // Negative: not eligible. Base: -1 for every room.
    virtual double scoreSourceRoom(Room& room);
    virtual double scoreHomeRoom(Room& room);
    // The first room of the station's list with the highest score of at least 0; none if none.
    Room* findRoom(bool home);
    // Per frame. The periodic re-plan: only when the cycle runs out, and then only when inactive
    // or forced (`force`: the minion has no path); the next cycle (1.8 to 2.2 s) is drawn either way.
    virtual void update(double dt, bool force);

    // A loaded job keeps its saved plan and cycle; nothing is planned on load.
    void archive(Archive& a) override;

protected:
    // The station's minions other than this job's whose job has `room` as its home, of any kind
    // (from the room's count, so a score costs the same whatever the crew).
    int othersHomedIn(const Room& room) const;
    // The distance score from the minion's cell to the room's entrance; none when either is missing.
    std::optional<double> distanceToEntrance(const Room& room) const;
    // Loading: a job of a class that has one kind must hold it.
    void requireKind(const Archive& a, TaskType kind) const;

private:
    bool inCrew_ = false;
    Room* countedHome_ = nullptr;  // the room whose count holds this job, while in the crew
};

}  // namespace bh

#pragma once
// The common planning of every job: choose a home room (where the work is delivered or done) and,
// for the kinds that fetch, a source room, by scoring every room of the station and keeping the
// best; walk to the source first, then home; re-plan on a randomised cycle of about two seconds.
//
// A job plans as soon as it is made. The planning is virtual, so a constructor cannot run it for
// the most-derived kind: make jobs with BaseTask::make, which constructs and then plans.

#include <optional>
#include <utility>

#include "actors/MinionJob.h"
#include "core/WorldArena.h"

namespace bh {

class Cell;

class BaseTask : public MinionJob {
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

    // The first plan (make runs it once the object is whole).
    virtual void init();

    // The path finder's route length from one cell to another over its longest measured route:
    // 0..1 when reachable, slightly negative when not (so an unreachable room scores a little
    // better than one at distance 0).
    double scoreDistance(const Cell& from, const Cell& to) const;
    // Base: walk home next (none without a home).
    void arriveAtSource() override;
    // Base: walk to the source next (none without a source).
    void arriveAtHome() override;
    void addRoomActivity();
    // Home first; when one is found, its task cell, then the source's when there is one. Without
    // a home the source is not searched and keeps its value.
    void recalculate() override;
    // Negative: not eligible. Base: -1 for every room.
    virtual double scoreSourceRoom(Room& room);
    virtual double scoreHomeRoom(Room& room);
    // The first room of the station's list with the highest score of at least 0; none if none.
    Room* findRoom(bool home);
    // The periodic re-plan: only when the cycle runs out, and then only when inactive or forced;
    // the next cycle (1.8 to 2.2 s) is drawn either way.
    void update(double dt, bool force) override;

    // A loaded job keeps its saved plan and cycle; nothing is planned on load.
    void archive(Archive& a) override;

protected:
    // The station's minions other than this job's whose job has `room` as its home, of any kind.
    int othersHomedIn(const Room& room) const;
    // The distance score from the minion's cell to the room's entrance; none when either is missing.
    std::optional<double> distanceToEntrance(const Room& room) const;
    // Loading: a job of a class that has one kind must hold it.
    void requireKind(const Archive& a, TaskType kind) const;
};

}  // namespace bh

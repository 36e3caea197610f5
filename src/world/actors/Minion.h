#pragma once
// The station's worker. It walks from cell to cell along door links, carries at most one unit of
// one resource, holds exactly one job (which decides where it goes and what it does on arrival),
// heals slowly, and once its weapons job has armed it, shoots through its weapon.
//
// Walking: a new path starts with the minion's own cell, so the first step is a step in place that
// lasts as long as any other. `_progress` runs from 0 at `currentCell` to 1 at the next path cell;
// only a value above 1 completes the step. Between cells the position is interpolated linearly.

#include <deque>

#include "core/Resource.h"
#include "world/actors/Actor.h"
#include "world/grid/Pathfinder.h"
#include "world/grid/ResourceFlow.h"

namespace bh {

class BaseTask;
class Cell;
class Inventory;
class Room;
class Shooter;
class Station;
class WorldEffects;

class Minion : public Actor {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.actors.Minion";
    static constexpr double kOffsetSpread = 0.3;  // offsets are drawn in [-0.15, 0.15)

    // Draws, in this order from the simulation source: x offset, y offset, boost cooldown, speed.
    // Then the idle job, the weapon, and placement on `cell`.
    Minion(Station* owner, Cell* cell);
    explicit Minion(Blank blank);

    Cell* currentCell = nullptr;  // the cell last reached
    Resource carrying = Resource::empty;
    BaseTask* task = nullptr;
    Station* station = nullptr;
    Shooter* shooter = nullptr;  // none for an instant builder

    std::deque<PathStep> _path;  // the cells still to walk, the one being walked to first
    double _progress = 0.0;      // fraction of the current step; may pass 1 within a frame
    double _offsetX = 0.0;       // fixed offset from cell centres, cells
    double _offsetY = 0.0;
    double _speed = 1.0;  // personal speed factor
    double _boostCooldown = 0.0;
    double _boost = 0.0;  // a boost is under way while above 0

    bool hasPath() const { return !_path.empty(); }

    // The boost's easing: 0 at 0, 0.5 at 0.5, 1 at 1.
    static double quadEaseInOut(double t);

    // One frame, dt in seconds of game time: the job's cycle, healing, then the walk.
    virtual void update(double dt);
    // Only controllable minions count as crew; instant builders do not.
    virtual bool controllable() const { return true; }
    virtual void playSpawnSound();
    virtual void playDeathSound();
    // Drops the path; on a cell (none: where it stands), stands there; disarms; the job re-plans.
    void reset(Cell* cell);
    // Its job's home or source room is `room`.
    bool worksFor(const Room& room) const;
    // After a load: throws LoadError unless the minion belongs to `owner` whole (its job, its
    // station, what it carries).
    void checkLoaded(const Station& owner) const;

    // What it carries goes to its job's source room when that has room for it, else to the core.
    virtual void returnCarriedResource();
    // A new offset from cell centres; the minion stands again on its cell.
    virtual void setOffset(double offsetX, double offsetY);
    // Arrival at the end of a path: the job hears of it (home before source), or re-plans.
    virtual void arriveAtRoom();
    // Cuts the path to the step under way, so the minion finishes it and then arrives.
    virtual void cancelPath();
    virtual void dropOff(Inventory& inventory);
    // Takes one unit when the inventory has one.
    virtual void pickUp(Resource resource, Inventory& inventory);
    // Replaces the job (none is ignored): the path ends, the load goes back, the weapon resets.
    virtual void setTask(BaseTask* job);
    virtual void resetBoostCooldown(bool boost = false);

    std::string_view classPath() const override { return kClassPath; }
    // The path and the boost are not saved: a loaded minion stands, with a new boost cooldown.
    void archive(Archive& a) override;

protected:
    WorldEffects& effects() const;
    // Tells the station's ledger that the unit in hand changed.
    void reportCarried(Resource resource, ResourceFlow flow, int delta) const;

private:
    void walk(double dt);
    // Steps while the progress is above 1; false when the walk ended this frame.
    void step();
};

}  // namespace bh

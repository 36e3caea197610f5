/*
 * Moves a minion cell by cell toward its task's target cell, carrying one resource at a time.
 * update lets the task decide, plans a path through the station's pathfinder when none is held,
 * then walk eases the position toward the path's front cell while step pops the cells reached;
 * reaching the last cell hands control back to the task through arriveAtRoom. The path and boost
 * are not saved, so a loaded minion plans afresh.
 */
#include "world/actors/Minion.h"

#include <algorithm>

#include "core/NullWorldEffects.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "save/Archive.h"
#include "world/actors/Shooter.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/ResourceLedger.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/ModuleBase.h"
#include "world/tasks/BaseTask.h"
#include "world/tasks/IdleTask.h"

namespace bh {

// reset at the end calls task->recalculate, so the task must already exist.
Minion::Minion(Station* owner, Cell* cell) : currentCell(cell), station(owner) {
    pf::Random& random = WorldRandom::simulation();
    // Each offset lies in [-spread/2, spread/2) and is added to every position, spreading minions
    // that share a cell.
    _offsetX = kOffsetSpread * random.next() - kOffsetSpread / 2;
    _offsetY = kOffsetSpread * random.next() - kOffsetSpread / 2;
    resetBoostCooldown(false);
    // A factor in [1 - V, 1 + V); walk multiplies it by MINION_MOVE_SPEED.
    _speed = 1.0 - Settings::MINION_MOVE_SPEED_VARIANCE + 2 * Settings::MINION_MOVE_SPEED_VARIANCE * random.next();
    task = BaseTask::make<IdleTask>(this, station);
    // The range is read once: a later range upgrade reaches only minions made after it.
    shooter = WorldArena::make<Shooter>(Settings::WEAPON_DAMAGE, Settings::WEAPON_SHOOT_DURATION,
                                        Settings::WEAPON_RELOAD_DURATION, Settings::WEAPON_SCAN_DELAY,
                                        Settings::WEAPON_RANGE, Sfx::minion_fire);
    reset(cell);
}

Minion::Minion(Blank blank) : Actor(blank) {}

// Without a station, sounds and particles go to the null effects, so callers need no check.
WorldEffects& Minion::effects() const { return station != nullptr ? station->effects() : NullWorldEffects::instance(); }

// Without a station or ledger the change is simply not reported.
void Minion::reportCarried(Resource resource, ResourceFlow flow, int delta) const {
    ResourceLedger* ledger = station != nullptr ? station->ledger() : nullptr;
    if (ledger != nullptr) ledger->carriedChanged(*this, resource, flow, delta);
}

// t = 0.25 gives 0.125, t = 0.75 gives 0.875, t = 1 gives 1; walk feeds it the falling _boost, so
// a boost is strongest at its start.
double Minion::quadEaseInOut(double t) {
    const double u = 2 * t;
    if (u < 1) return 0.5 * u * u;
    return -0.5 * ((u - 1) * (u - 3) - 1);
}

void Minion::playSpawnSound() { effects().playSoundAt(Sfx::minion_spawn, x, y); }

void Minion::playDeathSound() { effects().playSoundAt(Sfx::minion_die, x, y); }

// A fresh wait drawn evenly between MIN and MAX; with boost set a boost starts at full strength.
void Minion::resetBoostCooldown(bool boost) {
    _boostCooldown =
        Settings::MINION_BOOST_COOLDOWN_MIN +
        WorldRandom::simulation().next() * (Settings::MINION_BOOST_COOLDOWN_MAX - Settings::MINION_BOOST_COOLDOWN_MIN);
    if (boost) _boost = 1.0;
}

void Minion::reset(Cell* cell) {
    _path.clear();
    // With no cell the minion keeps its cell and position; only the path and the arming are
    // cleared.
    if (cell != nullptr) {
        currentCell = cell;
        x = cell->x + _offsetX;
        y = cell->y + _offsetY;
    }
    armed = false;
    task->recalculate();
}

void Minion::setOffset(double offsetX, double offsetY) {
    _offsetX = offsetX;
    _offsetY = offsetY;
    reset(currentCell);
}

bool Minion::worksFor(const Room& room) const {
    return task != nullptr && (task->homeRoom == &room || task->sourceRoom == &room);
}

void Minion::setTask(BaseTask* job) {
    // The carried resource is returned before the task changes, since returnCarriedResource reads
    // the old task's source room.
    if (job == nullptr) return;
    cancelPath();
    returnCarriedResource();
    armed = false;
    if (shooter != nullptr) shooter->reset();
    // The new job takes the old one's place in its home's count.
    const bool listed = task != nullptr && task->inCrew();
    if (listed) task->leaveCrew();
    task = job;
    if (listed) task->joinCrew();
}

void Minion::cancelPath() {
    resetBoostCooldown(false);
    // Keeps the front step, the cell being walked into, so the minion ends its current move
    // instead of jumping back.
    if (_path.size() > 1) _path.resize(1);
}

void Minion::arriveAtRoom() {
    Room* room = station->getRoom(currentCell->x, currentCell->y);
    // Home is checked first, so a room that is both home and source counts as home.
    if (room != nullptr && room == task->homeRoom) {
        task->arriveAtHome();
    } else if (room != nullptr && room == task->sourceRoom) {
        task->arriveAtSource();
    } else {
        task->recalculate();
    }
    resetBoostCooldown(false);
}

void Minion::pickUp(Resource resource, Inventory& inventory) {
    // Takes exactly one unit, only if the inventory holds it.
    if (!inventory.has(resource)) return;
    inventory.remove(resource, 1, ResourceFlow::pickUp);
    carrying = resource;
    reportCarried(resource, ResourceFlow::pickUp, +1);
}

void Minion::dropOff(Inventory& inventory) {
    const Resource dropped = carrying;
    inventory.add(dropped, 1, ResourceFlow::dropOff);
    carrying = Resource::empty;
    reportCarried(dropped, ResourceFlow::dropOff, -1);
}

void Minion::returnCarriedResource() {
    if (carrying == Resource::empty) return;
    Room* source = task != nullptr ? task->sourceRoom : nullptr;
    // A built room's module knows what it takes back (a kitchen's food must not crowd out its raw food).
    const bool takenBack = source != nullptr && (source->module != nullptr ? source->module->takesBack(carrying)
                                                                           : source->inventory->hasRoom(carrying));
    if (takenBack) {
        dropOff(*source->inventory);
    } else if (station->core != nullptr) {
        dropOff(*station->core->inventory);
    }
}

void Minion::update(double dt) {
    age += dt;
    // The task learns whether the minion stands idle, that is, holds no path.
    task->update(dt, !hasPath());
    if (isAlive()) heal(dt * Settings::MINION_HEAL_SPEED);

    const Cell* target = task->targetCell;
    if (target == nullptr) {
        if (hasPath()) cancelPath();
    } else if (_path.size() > 1 && (_path.back().x != target->x || _path.back().y != target->y)) {
        cancelPath();
    }
    if (!hasPath()) {
        // The new path starts with the minion's own cell; it does not move in this frame.
        if (task->targetCell != nullptr) {
            std::optional<std::vector<PathStep>> route = station->pathfinder->pathfind(*currentCell, *task->targetCell);
            if (route) _path.assign(route->begin(), route->end());
        }
        return;
    }
    walk(dt);
}

void Minion::walk(double dt) {
    if (Settings::MINION_BOOST_ENABLE) _boostCooldown -= dt;
    // The cooldown counts down only while boosting is enabled; a boost needs a path longer than
    // MINION_BOOST_MIN_DIST.
    if (static_cast<int>(_path.size()) > Settings::MINION_BOOST_MIN_DIST && _boostCooldown <= 0) {
        resetBoostCooldown(true);
        effects().playSoundAt(Sfx::minion_boost, x, y);
    }
    if (_boost > 0) {
        _progress += quadEaseInOut(_boost) * Settings::MINION_BOOST_AMOUNT * dt;
        _boost -= dt * Settings::MINION_BOOST_FALLOFF;
        effects().boostPuff(ParticleType::minionSpawn, x, y);
    }
    _progress += _speed * Settings::MINION_MOVE_SPEED * dt;

    const PathStep& next = _path.front();
    // The position stops at the next cell; progress beyond 1 is left for step.
    const double t = std::min(_progress, 1.0);
    x = currentCell->x + (next.x - currentCell->x) * t + _offsetX;
    y = currentCell->y + (next.y - currentCell->y) * t + _offsetY;
    step();
}

void Minion::step() {
    // A long frame or a boost may pass several cells; the position is not computed again.
    while (_progress > 1) {
        _progress -= 1;
        const PathStep reached = _path.front();
        _path.pop_front();
        Cell* cell = station->get(reached.x, reached.y);
        if (cell == nullptr) {
            // The cell went with its room while the minion walked through it.
            reset(station->core != nullptr ? station->core->entrance : nullptr);
            return;
        }
        currentCell = cell;
        if (_path.empty()) {
            arriveAtRoom();
            return;
        }
    }
}

// Task, station, cell and shooter are saved as references to other saved objects.
void Minion::archive(Archive& a) {
    Actor::archive(a);
    a.ref("currentCell", currentCell);
    a.enumField("carrying", carrying, kResourceCount);
    a.ref("task", task);
    a.ref("station", station);
    a.field("progress", _progress);
    a.field("offsetX", _offsetX);
    a.field("offsetY", _offsetY);
    a.field("speed", _speed);
    a.ref("shooter", shooter);
    if (!a.loading()) return;
    _path.clear();
    _boost = 0.0;
    // Loading draws a new boost wait from the simulation's random sequence.
    resetBoostCooldown(false);
}

// Checked after a load: the minion belongs to this station, its task points back to it and the
// station, and it carries nothing or one of the four carriable goods.
void Minion::checkLoaded(const Station& owner) const {
    if (station != &owner) throw LoadError("a saved minion belongs to another station");
    if (task == nullptr || task->minion != this || task->station != &owner) {
        throw LoadError("a saved minion has no job of its own");
    }
    const bool inHand = carrying == Resource::empty || carrying == Resource::material || carrying == Resource::energy ||
                        carrying == Resource::food || carrying == Resource::rawfood;
    if (!inHand) throw LoadError("a saved minion carries what no minion can");
}

}  // namespace bh

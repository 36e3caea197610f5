#pragma once
// The behaviour of a built room: a production cycle. The progress grows at the module's speed
// while the module can progress; each time it passes 1 a cycle completes (the remainder carries
// over) and, by default, one unit of the product goes into the room's inventory. Working minions
// push the progress on arrival (addProgress), which never completes a cycle by itself: the next
// update does. A module that cannot progress keeps its progress where it stands.
//
// A room receives its module when its construction completes (makeFor); the kinds add their own
// production, crew counting and status text.

#include <string>

#include "core/Resource.h"
#include "save/Serializable.h"

namespace bh {

class Inventory;
class Room;
class Station;

class ModuleBase : public Serializable {
public:
    // The module a room receives when its construction completes; none for the types whose
    // room-type facts give them none (corridors, the core).
    static ModuleBase* makeFor(Room& room);

    ModuleBase(Room* room, Resource produces);
    explicit ModuleBase(Blank blank);

    // The production cycle, normally in [0, 1]; the jobs and the meters read it (a decoded
    // monolith stands at 1).
    double progress = 0.0;
    Room* _room = nullptr;
    Resource _produces = Resource::none;  // none: the module produces nothing
    int minionCount = 0;                  // minions counted as working here (counted modules)

    // Progress per second of game time; 0 here.
    virtual double progressSpeed() const { return 0.0; }
    // The module can progress now (meters are drawn only for active modules): canProgress.
    virtual bool active() const { return canProgress(); }
    // The status text of the selected-room panel.
    virtual std::string info() const { return {}; }
    // The room's inventory changed.
    virtual void handleInventoryChange() {}
    // Whether the room can take back one unit a worker carried off: its inventory has room for it.
    virtual bool takesBack(Resource resource) const;
    // The module is `room`'s own (a loaded station refuses a room holding another's module).
    bool belongsTo(const Room& room) const { return _room == &room; }
    // A working minion's push: added while the module can progress, without clamping and without
    // completing a cycle (the next update does).
    virtual void addProgress(double amount);
    // One unit of the product into the room.
    virtual void completeProgress();
    // Nothing to produce, or room for one more unit of the product.
    virtual bool canProgress() const;
    // One frame of the room's production, dt in seconds of game time: progress at the speed while
    // the module can progress, not below 0; every pass over 1 completes a cycle (several in one
    // update when it passed several).
    virtual void update(double dt);

    // A saved progress beyond this many cycles cannot come from play (it would complete them all at
    // the next update): the load refuses it.
    static constexpr double kMaxSavedProgress = 10.0;

    // "progress", "room", "produces", "minionCount"; a module needs its room and a progress in
    // [0, kMaxSavedProgress].
    void archive(Archive& a) override;

protected:
    Inventory& inventory() const;
    Station* station() const;
};

}  // namespace bh

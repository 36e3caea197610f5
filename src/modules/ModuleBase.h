#pragma once
// The behaviour of a built room: a production cycle. The progress grows at the module's speed
// while the module can progress; each time it passes 1 a cycle completes (the remainder carries
// over) and, by default, one unit of the product goes into the room's inventory. Working minions
// push the progress on arrival (addProgress), which never completes a cycle by itself: the next
// update does. A module that cannot progress keeps its progress where it stands.

#include <string>

#include "core/Resource.h"
#include "grid/RoomModule.h"

namespace bh {

class Inventory;
class Room;
class Station;

class ModuleBase : public RoomModule {
public:
    ModuleBase(Room* room, Resource produces);
    explicit ModuleBase(Blank blank);

    Room* _room = nullptr;
    Resource _produces = Resource::none;  // none: the module produces nothing
    int minionCount = 0;                  // minions counted as working here (counted modules)

    // Progress per second of game time; 0 here.
    virtual double progressSpeed() const { return 0.0; }
    // canProgress.
    bool active() const override { return canProgress(); }
    std::string info() const override { return {}; }
    void handleInventoryChange() override {}
    bool belongsTo(const Room& room) const override { return _room == &room; }
    // Adds while the module can progress, without clamping and without completing.
    void addProgress(double amount) override;
    // One unit of the product into the room.
    virtual void completeProgress();
    // Nothing to produce, or room for one more unit of the product.
    virtual bool canProgress() const;
    // The cycle: progress at the speed while the module can progress, not below 0; every pass
    // over 1 completes a cycle (several in one update when it passed several).
    void update(double dt) override;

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

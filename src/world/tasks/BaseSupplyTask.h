#pragma once
// The fetch-and-deliver jobs' common part: one resource at a time from a source room to a home
// room. The job handles an ordered list of resources; its head is the resource worked on now. A
// plan is a (home, source) pair that works for the head: the minion walks to the source, picks one
// unit up, walks home, drops it and plans again. A plan is dropped as soon as it no longer holds
// (the home cannot take the unit, the source ran out), and a unit that no home can take goes back.

#include <vector>

#include "core/CellType.h"
#include "core/Resource.h"
#include "world/tasks/BaseTask.h"

namespace bh {

class BaseSupplyTask : public BaseTask {
public:
    BaseSupplyTask(TaskType kind, Minion* worker, Station* owner);
    explicit BaseSupplyTask(Blank blank);

    // Set only by a save: no room of `_homeType` may be a source; only rooms of `_sourceType` may.
    CellType _homeType = CellType::none;
    CellType _sourceType = CellType::none;
    // The resources handled, the one worked on now first. Not saved: built again after a load.
    std::vector<Resource> resources;

    // The resource list, then the first plan.
    void init() override;
    virtual void initResources() {}
    // Carrying: no source is needed. Else the best source, and whether there is one.
    virtual bool findSourceRoom();
    // Built, with room for the head resource.
    virtual bool isValidHome(Room& room);
    // The head goes to the end of the list.
    virtual void nextTargetResource();
    virtual bool isCarrying() const;
    virtual bool hasRoomForCarriedResource(Room& room) const;
    // The head of the list; none for an empty list.
    Resource targetResource() const;

    // Picks the head resource up, then heads home.
    void arriveAtSource() override;
    // Drops what is carried, heads for the source, then plans anew.
    void arriveAtHome() override;
    void recalculate() override;
    // Rooms of another type than the home's, built, holding the head resource; the nearer to the
    // home the better.
    double scoreSourceRoom(Room& room) override;
    // Valid homes, the nearer to the minion and the quieter the better.
    double scoreHomeRoom(Room& room) override;
    // The periodic re-plan, and a re-plan at once when the plan no longer holds.
    void update(double dt, bool force) override;

    void archive(Archive& a) override;

protected:
    // Rotates the list until `wanted` holds for the head, at most once round; whether it holds.
    template <class Wanted>
    bool rotateUntil(Wanted&& wanted) {
        for (std::size_t turns = 0; turns < resources.size(); ++turns) {
            if (wanted(targetResource())) return true;
            nextTargetResource();
        }
        return !resources.empty() && wanted(targetResource());
    }
    // Where the minion fetches the head resource from a source room: the entrance, but a fixed
    // cell of the core for each kind of goods.
    Cell* pickUpCell(Room& source) const;
};

}  // namespace bh

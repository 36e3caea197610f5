#pragma once
// A minion as the station sees it: the station updates it, counts it when it is controllable,
// plays its sounds, and resets it when the room it stands in or works for is taken down. The crew
// layer's Minion implements it.

#include "core/Resource.h"
#include "grid/StationActor.h"

namespace bh {

class Cell;
class Room;
class Station;

class CrewMember : public StationActor {
public:
    // Only controllable minions count as crew; instant builders do not.
    virtual bool controllable() const = 0;
    virtual void playSpawnSound() = 0;
    virtual void playDeathSound() = 0;
    // The cell the minion last reached.
    virtual Cell* standingCell() const = 0;
    // Places the minion on `cell` (none: where it stands), drops its path and re-plans its job.
    virtual void reset(Cell* cell) = 0;
    // Its job's home or source room is `room`.
    virtual bool worksFor(const Room& room) const = 0;
    // The resource in its hands; `empty` when none.
    virtual Resource carried() const = 0;
    // After a load: throws LoadError unless the minion belongs to `station` whole (its job, its
    // cell, what it carries).
    virtual void checkLoaded(const Station& station) const = 0;
};

}  // namespace bh

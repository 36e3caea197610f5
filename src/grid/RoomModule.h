#pragma once
// What a room needs of the behaviour it receives when its construction completes, and what the
// jobs (a layer below the modules) need of it. The crew layer's modules implement it; StationHooks
// makes them.

#include <string>

#include "save/Serializable.h"

namespace bh {

class Room;

class RoomModule : public Serializable {
public:
    RoomModule() = default;
    explicit RoomModule(Blank blank) : Serializable(blank) {}

    // The production cycle, normally in [0, 1]; the jobs and the meters read it (a decoded
    // monolith stands at 1).
    double progress = 0.0;

    // One frame of the room's production, dt in seconds of game time.
    virtual void update(double dt) = 0;
    // The room's inventory changed.
    virtual void handleInventoryChange() = 0;
    // The module can progress now (meters are drawn only for active modules).
    virtual bool active() const { return true; }
    // A working minion's push: added to the progress while the module can progress, without
    // completing a cycle (the next update does).
    virtual void addProgress(double) {}
    // The status text of the selected-room panel.
    virtual std::string info() const { return {}; }
    // The module is `room`'s own (a loaded station refuses a room holding another's module).
    virtual bool belongsTo(const Room&) const { return true; }
};

}  // namespace bh

#pragma once
// What a room needs of the behaviour it receives when its construction completes. The crew layer's
// modules implement it; StationHooks makes them.

#include "save/Serializable.h"

namespace bh {

class RoomModule : public Serializable {
public:
    RoomModule() = default;
    explicit RoomModule(Blank blank) : Serializable(blank) {}

    // The production cycle in [0, 1]; the job bookkeeping reads it (a decoded monolith stands at 1).
    double progress = 0.0;

    // One frame of the room's production, dt in seconds of game time.
    virtual void update(double dt) = 0;
    // The room's inventory changed.
    virtual void handleInventoryChange() = 0;
};

}  // namespace bh

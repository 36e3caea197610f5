#pragma once
// What the station needs of everything that moves over it (minions and enemies, which the crew
// layer defines): a step per frame, whether it lives, and where it is.

namespace bh {

struct ActorPosition {
    double x = 0.0;  // cell units
    double y = 0.0;
    double z = 0.0;  // altitude in canvas pixels
};

class StationActor {
public:
    virtual ~StationActor() = default;

    // One frame, dt in seconds of game time.
    virtual void update(double dt) = 0;
    virtual bool isAlive() const = 0;
    virtual ActorPosition position() const = 0;
};

}  // namespace bh

#pragma once
// The station's delayed spawn queue as the station model uses it: minions, instabuilders and single
// resource units that appear after a delay. The crew layer implements it; StationHooks makes it.

#include "core/Resource.h"
#include "save/Serializable.h"

namespace bh {

class Cell;
class Room;
class Station;

class SpawnQueue : public Serializable {
public:
    SpawnQueue() = default;
    explicit SpawnQueue(Blank blank) : Serializable(blank) {}

    virtual void spawnResource(Room* room, Resource resource, double delay) = 0;
    virtual void spawnInstabuilder(Cell* cell, double delay) = 0;
    virtual void spawnMinion(Cell* cell, double delay) = 0;
    virtual void spawnMinionWithOffset(Cell* cell, double delay, double offsetX, double offsetY) = 0;
    // One frame of the countdown, dt in seconds of game time.
    virtual void update(double dt) = 0;
    // After a load: throws LoadError unless every pending arrival can happen on `station`.
    virtual void checkLoaded(const Station& station) const = 0;
};

}  // namespace bh

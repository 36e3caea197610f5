#pragma once
// The station's delayed spawn queue: minions, instant builders and single resource units appear
// after their delays, one after another with their sounds and particles. The queue counts down
// in order and at most one item arrives per frame; the items behind an arrival wait that frame.

#include <vector>

#include "core/Resource.h"
#include "save/Serializable.h"

namespace bh {

class Cell;
class Room;
class SpawnItem;
class Station;

class Spawner : public Serializable {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.Spawner";

    explicit Spawner(Station* owner);
    explicit Spawner(Blank blank);

    std::vector<SpawnItem*> queue;  // in the order queued
    Station* station = nullptr;

    void spawnResource(Room* room, Resource resource, double delay);
    void spawnInstabuilder(Cell* cell, double delay);
    void spawnMinion(Cell* cell, double delay);
    void spawnMinionWithOffset(Cell* cell, double delay, double offsetX, double offsetY);
    // One frame of the countdown, dt in seconds of game time.
    void update(double dt);
    // Makes one item appear and takes it off the queue.
    void spawn(SpawnItem* item);

    std::string_view classPath() const override { return kClassPath; }
    // Every pending minion needs a cell of the station, every drop a room of it and a resource.
    void checkLoaded(const Station& owner) const;

    void archive(Archive& a) override;
};

}  // namespace bh

#pragma once
// The station model's makers of what the crew layer builds on it: the module a completed room
// receives and the spawn queue of a cleared station. Until the crew layer installs its makers, a
// station has no modules and no spawn queue.

#include <functional>

namespace bh {

class Room;
class RoomModule;
class SpawnQueue;
class Station;

class StationHooks {
public:
    using ModuleMaker = std::function<RoomModule*(Room&)>;
    using SpawnQueueMaker = std::function<SpawnQueue*(Station&)>;

    static void setModuleMaker(ModuleMaker maker);
    static void setSpawnQueueMaker(SpawnQueueMaker maker);
    // Back to nothing installed.
    static void reset();

    // The module for a completed room, or none.
    static RoomModule* makeModule(Room& room);
    // A new spawn queue for a cleared station, or none.
    static SpawnQueue* makeSpawnQueue(Station& station);
};

}  // namespace bh

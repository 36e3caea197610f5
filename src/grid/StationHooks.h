#pragma once
// What the station model asks of the layers built on it: the crew layer's room modules and spawn
// queue, and the sounds and particles of the presentation layers. Until a layer
// installs its part, the station has no modules or spawn queue and makes no sound.
//
// Sounds and particle kinds are named by their ids ("room_build_complete", "resourceSpawnFood").

#include <functional>
#include <string_view>

namespace bh {

class Room;
class RoomModule;
class SpawnQueue;
class Station;

class StationHooks {
public:
    using ModuleMaker = std::function<RoomModule*(Room&)>;
    using SpawnQueueMaker = std::function<SpawnQueue*(Station&)>;

    class Effects {
    public:
        virtual ~Effects() = default;
        virtual void playSound(std::string_view sfx) = 0;
        virtual void playSoundAt(std::string_view sfx, double gridX, double gridY) = 0;
        virtual void risingRain(std::string_view particleType, double gridX, double gridY) = 0;
    };

    static void setModuleMaker(ModuleMaker maker);
    static void setSpawnQueueMaker(SpawnQueueMaker maker);
    // Not owned; null for none.
    static void setEffects(Effects* effects);
    // Back to nothing installed (tests, shutdown).
    static void reset();

    // The module for a completed room, or none.
    static RoomModule* makeModule(Room& room);
    // A new spawn queue for a cleared station, or none.
    static SpawnQueue* makeSpawnQueue(Station& station);

    static void playSound(std::string_view sfx);
    static void playSoundAt(std::string_view sfx, double gridX, double gridY);
    static void risingRain(std::string_view particleType, double gridX, double gridY);
};

}  // namespace bh

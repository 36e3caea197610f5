#pragma once
// One pending arrival of the spawn queue: a minion or an instant builder on a cell, or one unit of
// a resource into a room's inventory.

#include "core/Resource.h"
#include "save/Serializable.h"
#include "world/actors/MinionType.h"

namespace bh {

class Cell;
class Room;

class SpawnItem : public Serializable {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault._Spawner.SpawnItem";

    SpawnItem(double delay, MinionType minion, Resource resource, Room* room, Cell* cell, double offsetX = 0.0,
              double offsetY = 0.0);
    explicit SpawnItem(Blank blank);

    double delay = 0.0;                    // seconds left
    MinionType minion = MinionType::none;  // `none` for a resource drop
    Resource resource = Resource::none;    // for a drop
    Cell* cell = nullptr;                  // where a minion appears
    Room* room = nullptr;                  // whose inventory receives a drop
    double offsetX = 0.0;                  // 0 and 0 keep the minion's own random offset
    double offsetY = 0.0;

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;
};

}  // namespace bh

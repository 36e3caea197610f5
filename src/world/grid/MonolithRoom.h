#pragma once
// A monolith on the map: complete from the moment it joins the station, holding one upgrade that
// research at it unlocks. Its room is the monolith cell and its neighbours, where researchers stand.

#include "core/Upgrade.h"
#include "world/grid/Room.h"

namespace bh {

class MonolithRoom : public Room {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.grid.MonolithRoom";
    static constexpr double kUnlockShake = 250.0;

    explicit MonolithRoom(Upgrade held);
    explicit MonolithRoom(Blank blank);

    Upgrade upgrade = Upgrade::none;

    // A uniformly drawn walkable cell; none when the room has no walkable cell.
    Cell* getRandomCell() override;
    // Researchers stand on a random walkable cell, drawn anew at every request.
    Cell* getTaskCell() override;
    // The station reached one of its cells: the monolith is discovered.
    void takeOwnership() override;
    // Research finished: the station receives the upgrade.
    void unlock();

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;
};

}  // namespace bh

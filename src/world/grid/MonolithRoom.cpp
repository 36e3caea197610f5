/*
 * Makes a monolith a research site: every task request draws a fresh walkable cell. Discovery only
 * plays a sound. Unlocking hands the held upgrade to the station when one is set, then plays a
 * sound and shakes. Saving writes the base room's fields before the upgrade.
 */
#include "world/grid/MonolithRoom.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/WorldEffects.h"
#include "core/WorldRandom.h"
#include "platform/Log.h"
#include "save/Archive.h"
#include "world/grid/Station.h"

namespace bh {

MonolithRoom::MonolithRoom(Upgrade held) : Room(CellType::monolith, -1), upgrade(held) {}

MonolithRoom::MonolithRoom(Blank blank) : Room(blank) {}

Cell* MonolithRoom::getRandomCell() {
    std::vector<Cell*> walkable;
    for (Cell* cell : cellsOrdered()) {
        if (cell->walkable) walkable.push_back(cell);
    }
    if (walkable.empty()) return nullptr;
    const double draw = WorldRandom::simulation().next();
    // With 3 walkable cells and a draw of 0.7, floor(2.1) picks the third. The clamp below keeps a
    // draw of exactly 1.0 on the last cell.
    const auto index = static_cast<std::size_t>(std::floor(static_cast<double>(walkable.size()) * draw));
    return walkable[std::min(index, walkable.size() - 1)];
}

Cell* MonolithRoom::getTaskCell() { return getRandomCell(); }

void MonolithRoom::takeOwnership() { effects().playSound(Sfx::monolith_discover); }

void MonolithRoom::unlock() {
    PF_LOG("got upgrade: " + std::string(upgradeName(upgrade)));
    // Without a station, unlocking still logs, plays the sound and shakes, but no upgrade is
    // handed over.
    if (station != nullptr) station->unlockUpgrade(upgrade, this);
    effects().playSound(Sfx::monolith_unlock);
    effects().shake(kUnlockShake);
}

void MonolithRoom::archive(Archive& a) {
    Room::archive(a);
    a.enumField("upgrade", upgrade, kUpgradeCount);
}

}  // namespace bh

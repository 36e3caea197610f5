#pragma once
// The player's whole world: a grid holding every cell of the map, the rooms (core first, then the
// monoliths, then the player's pieces), the minions and enemies, the spawn queue, the upgrade flags
// and two validity flags that tell the game root what to recompute and redraw.
//
// A dead minion or enemy leaves the lists but stays allocated (world arena), so a shooter or a job
// record that still points at it reads harmless values.

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/CellPos.h"
#include "core/Upgrade.h"
#include "world/grid/Grid.h"
#include "world/grid/LinkMap.h"

namespace pf {
class Clock;
}

namespace bh {

class Core;
class Deserializer;
class Enemy;
class Minion;
class Pathfinder;
class ResourceLedger;
class Room;
class Spawner;
class WorldEffects;

class Station : public Grid {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.grid.Station";
    static constexpr double kAliveGrace = 5.0;  // seconds of core age before the crew count matters
    // A loaded station counts as alive until its first update recounts the crew.
    static constexpr int kLoadedMinionCount = 5;

    Station();
    explicit Station(Blank blank);

    Pathfinder* pathfinder = nullptr;  // routes and distances over this station; new after clear and load
    std::vector<Room*> rooms;
    std::vector<Minion*> minions;  // the crew in spawn order, instant builders included
    std::vector<Enemy*> enemies;   // living enemies in arrival order
    Core* core = nullptr;
    bool validVisual = false;                      // false: the scene must be redrawn
    bool validLogical = false;                     // false: job availability and weapon coverage must be recomputed
    int baseRoomCount = 0;                         // rooms present when creation finished: the core and the monoliths
    std::unordered_set<CellPos> weaponRangeCells;  // positions the weapons rooms cover
    std::vector<bool> upgrades;                    // by Upgrade index
    Spawner* spawner = nullptr;
    int numMinions = 0;  // controllable minions alive at the last update, plus those added since
    int materialsExtracted = 0;
    bool hasBuiltBarracks = false;

    // The pieces the player has placed, finished or not.
    int roomCount() const { return static_cast<int>(rooms.size()) - baseRoomCount; }
    // False once the core is five seconds old and the last count found no controllable minion.
    bool alive() const;

    // Empties the station for a new game (cells, rooms, upgrades, counters, a new spawn queue).
    void clear() override;
    void refreshWeaponRangeCells();
    // Ends creation: the rooms present now are the base ones; the core queues the start.
    void postCreate();
    void handleConstructionComplete(Room* room);
    // Queues `count` arrivals at random cells of the room, each a little sooner after the last.
    void addMinionsForUpgrade(Room* room, int count, const std::function<void(Cell*, double)>& spawn);
    // Applies an upgrade's effect and sets its flag; the crew upgrades bring crew only with a room.
    void unlockUpgrade(Upgrade upgrade, Room* room);
    // Takes down a placed room, finished or not. Refuses (returns false) the core, a monolith and a
    // room the station does not hold.
    bool remove(Room* room);
    void validate(bool logical);
    void invalidate(bool logical);
    // The first room holding a cell at (x, y); none outside every room.
    Room* getRoom(int x, int y) const;
    // Places a room: merges its cells, applies the door links, joins it with its entrance and
    // doorstep (looked up by position).
    void add(Room* room, std::optional<CellPos> entrancePosition, std::optional<CellPos> doorstepPosition,
             const LinkMap& links);
    // The core joins with a random cell of it as entrance and no doorstep.
    void setCore(Core* coreRoom);
    void addEnemy(Enemy* enemy);
    // A new minion joins: counted when controllable, with its spawn particles and sound.
    void addMinion(Minion* minion);
    // One simulation step: rooms, minions (last to first), enemies (last to first), spawn queue.
    void update(double dt);

    // Where the station's sounds, particles and shake go: the game's effects once the build manager
    // holds the station, the null effects before. Not saved.
    WorldEffects& effects() const;
    void setEffects(WorldEffects* effects) { effects_ = effects; }

    // The millisecond clock on which the station's path finder ages its cache: the world's once the
    // build manager holds the station, none before (time stands at 0). Handed to every path finder
    // the station makes. Not saved.
    const pf::Clock* clock() const { return clock_; }
    void setClock(const pf::Clock* clock);

    // Told of every resource change in the station, or none (the game keeps no books). Not saved.
    ResourceLedger* ledger() const { return ledger_; }
    void setLedger(ResourceLedger* ledger) { ledger_ = ledger; }

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;

    // Throws LoadError unless the loaded station is whole: a core among its rooms, a spawn queue
    // whose arrivals can happen, every room with its entrance among its cells, its inventory and
    // this station, and every minion once, on a station cell, whole with its job. (The reach of
    // its cells is checked earlier, as the station is read: checkWithinReach.)
    void checkLoaded() const;
    // Throws LoadError when a cell of the station or of one of its rooms, or a grid's offset, lies
    // beyond Grid::kReach of the origin: such a table is no game that was played, and its bounding
    // box would overflow the grid's sizes or exhaust memory in the walk graph. A load runs it as
    // soon as the station's cells and rooms are read.
    void checkWithinReach() const;

    // A whole saved-object table with this station registered first (index 0).
    Json saveToTable();
    // The same table as the compact JSON text a save stores.
    std::string saveToText();
    // Reads the station with index `stationIndex` from a table, checks it and hands every
    // recreated object to the world arena's current generation. Throws LoadError; a failed load
    // leaves nothing behind.
    static Station* loadFromTable(const Json& table, int stationIndex = 0);
    // The same from a reader of a table (a parsed saved text).
    static Station* loadFromReader(Deserializer& reader, int stationIndex = 0);

private:
    void resetContents();
    void updateMinions(double dt);
    void updateEnemies(double dt);
    // The minions standing in a removed room go to the core's entrance; those working for it
    // re-plan where they stand.
    void resetCrewOf(const Room& room);
    // After a load: the upgrades' effects again, fresh path finding, and everything to recompute.
    void finishLoading(const std::vector<bool>& savedUpgrades);

    WorldEffects* effects_ = nullptr;   // not owned; none: the null effects
    const pf::Clock* clock_ = nullptr;  // not owned
    ResourceLedger* ledger_ = nullptr;  // not owned
};

}  // namespace bh

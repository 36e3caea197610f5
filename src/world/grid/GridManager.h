#pragma once
// The station's topology rules: the eight-direction table, which neighbours a door may join, door links
// between a room and the station, a piece's inner passages and door sides, taking over territory
// not yet owned, weapon coverage, the material-field cache, and station creation from a level image.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/CellPos.h"
#include "core/CellType.h"
#include "core/Upgrade.h"
#include "world/grid/LinkMap.h"

namespace bh {

class Cell;
class Core;
class Grid;
class LevelData;
class ResourceCell;
class Room;
class Station;

class GridManager {
public:
    // Clockwise from north (y grows downwards); the four main ones are core/Direction.h.
    static constexpr std::array<CellPos, 8> eightDirections = {
        {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

    // Level image colours.
    static constexpr std::uint32_t kCoreColour = 0xFF0000;
    static constexpr std::uint32_t kFieldColour = 0xFF00FF;
    static constexpr std::uint32_t kCorridorColour = 0x00FF00;
    static constexpr std::uint32_t kTerritoryColour = 0x00FFFF;
    static constexpr std::uint32_t kFirstMonolithColour = 0xFFFF00;  // + the upgrade's map order

    // "x,y:x,y" of the pair, the cell with the smaller x first (on equal x, `b` first).
    static std::string getKey(const Cell& a, const Cell& b);
    static bool isLinkable(const Cell& cell, const Cell* other, int entrances, int resourceLinks);
    // Links the room's door sides to the station cells they face, where the rules allow; the
    // records of the links made, or none when no link was made.
    static std::optional<LinkMap> makeLinks(Grid& station, Grid& room, bool clearDoors = true);
    // Joins a piece's cells to their neighbours in the piece and marks the other sides as doors.
    static void mergeAndMarkDoors(Grid& room);
    static std::vector<Cell*> getCellType(const Grid& grid, CellType type);
    // Takes over the region of not-owned cells linked to `start`, breadth first.
    static void takeOwnership(Station& station, Cell* start);
    // Positions covered by weapons rooms (all, or only `room`).
    static std::unordered_set<CellPos> findWeaponCells(const Station& station, const Room* room = nullptr);

    static void buildResourceCellCache(const Station& station);
    static void clearResourceCellCache();
    // The material-field cells of the station, or none when not built.
    static const std::optional<std::vector<ResourceCell*>>& resourceCellCache();

    // The level image of a game mode: "map_plus" (1), "map_zen" (2), otherwise "map".
    static std::string levelNameFor(int gameMode);
    // Builds the starting station from a level image into a cleared station. Throws LevelError
    // when the image is missing or unreadable or holds no core.
    static void createStation(Station& station, const std::string& levelName);
    // Makes the cells of one colour, scanning column by column from pixel number `start`; with
    // `single`, stops after the first and returns the scan position after it.
    static int addCells(const LevelData& level, Grid& grid, std::uint32_t colour, CellType type, bool notOwned = false,
                        int start = 0, bool single = false);
    // The monolith holding `upgrade` at the first pixel of `colour`, with its surroundings.
    static void addMonolith(const LevelData& level, Station& station, Upgrade upgrade, std::uint32_t colour);

private:
    // Every station cell touching the core is linked to it, owned and adopted into the core room;
    // the last one adopted is the doorstep.
    static void adoptCoreSurroundings(Station& station, Core& core);
};

}  // namespace bh

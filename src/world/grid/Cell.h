#pragma once
// One square of the station's integer grid.
//
// A placed room and the station hold the very same Cell objects, so a flag set through one is
// seen through the other. Coordinates are local to the grid that last placed the cell; only grids
// change them (Grid::set), and grids that share a cell share its coordinates.

#include <array>
#include <memory>
#include <string>

#include "core/CellPos.h"
#include "core/CellType.h"
#include "core/Direction.h"
#include "save/Serializable.h"

namespace bh {

class Cell : public Serializable {
public:
    // Directions, also the indexes of `links` and `potentialDoors`; clockwise on screen.
    static constexpr Direction N = kNorth;
    static constexpr Direction E = kEast;
    static constexpr Direction S = kSouth;
    static constexpr Direction W = kWest;

    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.grid.Cell";

    explicit Cell(CellType type = CellType::_null);
    explicit Cell(Blank);

    int x = 0;
    int y = 0;
    CellType type = CellType::_null;
    std::array<bool, 4> links{};           // open passage to the neighbour in each direction
    std::array<bool, 4> potentialDoors{};  // sides facing away from the cell's own room
    bool constructed = false;
    bool enemy = false;  // territory not yet owned by the station
    bool isEntrance = false;
    bool renderable = true;
    bool walkable = true;
    double spawnProgress = -1.0;

    CellPos getPosition() const { return {x, y}; }
    bool hasPotentialDoors() const;
    bool hasLinks() const;
    // A quarter turn clockwise of the sides: a passage that led north leads east afterwards.
    void rotate();
    // A new plain cell with the same position, type, flags and sides; `walkable` and
    // `spawnProgress` get their defaults. Owned by the caller.
    std::unique_ptr<Cell> plainCopy() const;
    // The same copy, owned by the world arena.
    Cell* clone() const;
    // "x,y", for instance "-1,0".
    std::string toString() const;

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;

private:
    friend class Grid;
    int holders_ = 0;  // how many grids list the cell (kept by Grid, for its position index)
};

}  // namespace bh

#include "grid/Cell.h"

#include "core/WorldArena.h"
#include "save/Archive.h"

namespace bh {

namespace {

std::array<bool, 4> turnedClockwise(const std::array<bool, 4>& sides) {
    return {sides[Cell::W], sides[Cell::N], sides[Cell::E], sides[Cell::S]};
}

bool any(const std::array<bool, 4>& sides) { return sides[0] || sides[1] || sides[2] || sides[3]; }

}  // namespace

Cell::Cell(CellType cellType) : type(cellType) { serializecomplex = true; }

Cell::Cell(Blank blank) : Serializable(blank) {}

bool Cell::hasPotentialDoors() const { return any(potentialDoors); }

bool Cell::hasLinks() const { return any(links); }

void Cell::rotate() {
    links = turnedClockwise(links);
    potentialDoors = turnedClockwise(potentialDoors);
}

Cell* Cell::clone() const {
    Cell* copy = WorldArena::make<Cell>(type);
    copy->x = x;
    copy->y = y;
    copy->constructed = constructed;
    copy->enemy = enemy;
    copy->isEntrance = isEntrance;
    copy->renderable = renderable;
    copy->links = links;
    copy->potentialDoors = potentialDoors;
    return copy;
}

std::string Cell::toString() const { return std::to_string(x) + "," + std::to_string(y); }

void Cell::archive(Archive& a) {
    a.field("x", x);
    a.field("y", y);
    a.enumField("type", type, kCellTypeCount, CellType::_null);
    a.flags("links", links);
    a.flags("potentialDoors", potentialDoors);
    a.field("constructed", constructed);
    a.field("enemy", enemy);
    a.field("isEntrance", isEntrance);
    a.field("renderable", renderable);
    a.field("walkable", walkable);
    a.field("spawnProgress", spawnProgress);
}

}  // namespace bh

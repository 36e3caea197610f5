/*
 * Gives a cell its side operations, its copies and its save form. Sides are four flags indexed by
 * direction, and a turn moves each flag to the next direction clockwise. A copy is built once by
 * plainCopy and then either handed to the caller or adopted by the world arena, so both kinds
 * carry the same fields.
 */
#include "world/grid/Cell.h"

#include "core/WorldArena.h"
#include "save/Archive.h"

namespace bh {

namespace {

std::array<bool, 4> turnedClockwise(const std::array<bool, 4>& sides) {
    std::array<bool, 4> turned{};
    // Each flag moves one direction clockwise: a passage at N lands at E, and one at W lands at N.
    for (const Direction d : kDirections) turned[d.clockwise()] = sides[d];
    return turned;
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

std::unique_ptr<Cell> Cell::plainCopy() const {
    // The copy is listed by no grid, since its holder count starts at zero.
    auto copy = std::make_unique<Cell>(type);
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

Cell* Cell::clone() const { return WorldArena::adopt(plainCopy()); }

std::string Cell::toString() const { return getPosition().toString(); }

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

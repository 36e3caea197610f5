/*
 * A Cell holds one grid square of a room: its position, its type, a flag per side for links and
 * for potential doors, and its build and spawn state. rotate() turns both sets of side flags a
 * quarter turn clockwise together. plainCopy() and clone() duplicate a cell, and clone() hands the
 * copy to the world arena. _serialize() and deserialize() map every field to Json keys of the same
 * name.
 */
#include "grid/Cell.h"

#include "core/WorldArena.h"
#include "save/SavedFields.h"
#include "save/Serializer.h"

namespace bh {

namespace {

// Each flag moves to the side clockwise of its old one, so a flag set on side d is set on
// d.clockwise() afterwards.
std::array<bool, 4> turnedClockwise(const std::array<bool, 4>& sides) {
    std::array<bool, 4> turned{};
    for (const Direction d : kDirections) turned[d.clockwise()] = sides[d];
    return turned;
}

bool any(const std::array<bool, 4>& sides) { return sides[0] || sides[1] || sides[2] || sides[3]; }

}  // namespace

// Only this constructor sets serializecomplex; a cell built from Blank leaves it unset.
Cell::Cell(CellType cellType) : type(cellType) { serializecomplex = true; }

// Leaves the fields at their defaults for deserialize to fill.
Cell::Cell(Blank blank) : Serializable(blank) {}

bool Cell::hasPotentialDoors() const { return any(potentialDoors); }

bool Cell::hasLinks() const { return any(links); }

void Cell::rotate() {
    links = turnedClockwise(links);
    potentialDoors = turnedClockwise(potentialDoors);
}

// walkable and spawnProgress are not copied, so the copy keeps the values its constructor gives
// them.
std::unique_ptr<Cell> Cell::plainCopy() const {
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

// The copy belongs to the current arena generation: callers must not free it, and it outlives a
// single new game.
Cell* Cell::clone() const { return WorldArena::adopt(plainCopy()); }

std::string Cell::toString() const { return getPosition().toString(); }

Json Cell::_serialize() {
    return Json{{"x", x},
                {"y", y},
                {"type", Serializer::serializeEnum(type)},
                {"links", Serializer::serializeBoolArray(links)},
                {"potentialDoors", Serializer::serializeBoolArray(potentialDoors)},
                {"constructed", constructed},
                {"enemy", enemy},
                {"isEntrance", isEntrance},
                {"renderable", renderable},
                {"walkable", walkable},
                {"spawnProgress", spawnProgress}};
}

void Cell::deserialize(const Json& data) {
    x = saved::intOr(data, "x");
    y = saved::intOr(data, "y");
    // The saved type is read against kCellTypeCount, with _null as the fallback.
    type = saved::enumOr(data, "type", kCellTypeCount, CellType::_null);
    links = saved::directionFlags(data, "links");
    potentialDoors = saved::directionFlags(data, "potentialDoors");
    constructed = saved::boolOr(data, "constructed");
    enemy = saved::boolOr(data, "enemy");
    isEntrance = saved::boolOr(data, "isEntrance");
    renderable = saved::boolOr(data, "renderable");
    walkable = saved::boolOr(data, "walkable");
    spawnProgress = saved::floatOr(data, "spawnProgress");
}

}  // namespace bh

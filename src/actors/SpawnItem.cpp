/*
 * Holds a delayed spawn of one minion kind and resource into a room's cell at an offset. Its own
 * save writes an empty Json and its load reads nothing, so none of these fields survive a save
 * through these methods.
 */
#include "actors/SpawnItem.h"

namespace bh {

SpawnItem::SpawnItem(double wait, MinionType kind, Resource unit, Room* into, Cell* at, double dx, double dy)
    : delay(wait), minion(kind), resource(unit), cell(at), room(into), offsetX(dx), offsetY(dy) {
    serializecomplex = true;
}

SpawnItem::SpawnItem(Blank blank) : Serializable(blank) {}

Json SpawnItem::_serialize() { return Json(); }

void SpawnItem::deserialize(const Json&) {}

}  // namespace bh

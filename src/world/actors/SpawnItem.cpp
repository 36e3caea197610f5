/*
 * Builds and saves one queued arrival; the constructor takes the room before the cell, the members
 * store the cell first, and archive writes the kind and the resource as indices.
 */
#include "world/actors/SpawnItem.h"

#include "save/Archive.h"
#include "world/grid/Cell.h"
#include "world/grid/Room.h"

namespace bh {

SpawnItem::SpawnItem(double wait, MinionType kind, Resource unit, Room* into, Cell* at, double dx, double dy)
    : delay(wait), minion(kind), resource(unit), cell(at), room(into), offsetX(dx), offsetY(dy) {
    serializecomplex = true;
}

SpawnItem::SpawnItem(Blank blank) : Serializable(blank) {}

void SpawnItem::archive(Archive& a) {
    a.field("delay", delay);
    a.enumField("minion", minion, kMinionTypeCount);
    a.enumField("resource", resource, kResourceCount);
    a.ref("cell", cell);
    a.ref("room", room);
    a.field("offsetX", offsetX);
    a.field("offsetY", offsetY);
}

}  // namespace bh

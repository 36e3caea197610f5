/*
 * Adds up one resource over the finished, owned rooms of the type and compares the sum inclusively
 * with the threshold.
 */
#include "tutorial/requirements/ResourceCountInRoom.h"

#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

bool ResourceCountInRoom::test() const {
    int held = 0;
    for (const Room* room : station().rooms) {
        if (!room->constructed() || !isOwned(*room) || room->type() != _roomType) continue;
        // A room without an inventory adds nothing.
        if (room->inventory != nullptr) held += room->inventory->get(_resource);
    }
    return _biggerThan ? held >= _threshold : held <= _threshold;
}

}  // namespace bh

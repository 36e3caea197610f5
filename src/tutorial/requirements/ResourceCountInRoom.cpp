#include "tutorial/requirements/ResourceCountInRoom.h"

#include "grid/Inventory.h"
#include "grid/Room.h"
#include "grid/Station.h"

namespace bh {

bool ResourceCountInRoom::test() const {
    int held = 0;
    for (const Room* room : station().rooms) {
        if (!room->constructed() || !isOwned(*room) || room->type() != _roomType) continue;
        if (room->inventory != nullptr) held += room->inventory->get(_resource);
    }
    return _biggerThan ? held >= _threshold : held <= _threshold;
}

}  // namespace bh

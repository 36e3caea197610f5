/*
 * Scans the station's rooms for one of the wanted type whose entrance is owned. With
 * _onlyCompleted the room must also be constructed.
 */
#include "tutorial/requirements/HasRoom.h"

#include <algorithm>

#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

bool HasRoom::test() const {
    const std::vector<Room*>& rooms = station().rooms;
    return std::any_of(rooms.begin(), rooms.end(), [this](const Room* room) {
        return room->type() == _celltype && isOwned(*room) && (!_onlyCompleted || room->constructed());
    });
}

}  // namespace bh

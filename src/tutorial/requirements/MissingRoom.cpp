/*
 * Holds while no room of the type is on the station. Unlike HasRoom, ownership and completion are
 * not checked.
 */
#include "tutorial/requirements/MissingRoom.h"

#include <algorithm>

#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {

bool MissingRoom::test() const {
    const std::vector<Room*>& rooms = station().rooms;
    return std::none_of(rooms.begin(), rooms.end(), [this](const Room* room) { return room->type() == _celltype; });
}

}  // namespace bh

/*
 * Compares the station's roomCount() with _count inclusively: at most with _below, else at least.
 */
#include "tutorial/requirements/RoomCount.h"

#include "world/grid/Station.h"

namespace bh {

bool RoomCount::test() const {
    const int rooms = station().roomCount();
    return _below ? rooms <= _count : rooms >= _count;
}

}  // namespace bh

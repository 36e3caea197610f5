#pragma once
// A generated large station for the benchmarks: a lattice of corridors 217 cells square with a 2 x 2
// core in the middle, material fields with an extractor beside each, six monoliths, a few corridor
// cells cut off from the rest, and a few hundred rooms of four cells of every type (nine in ten
// built, the rest under construction), each joined to a corridor by its one door.

#include <string>
#include <vector>

#include "core/CellPos.h"
#include "core/CellType.h"

namespace bh {
class Cell;
class Room;
class Station;
}  // namespace bh

namespace bench {

class LargeStation {
public:
    static constexpr int kSize = 217;  // level pixels per side
    static constexpr int kBlock = 6;   // a corridor every 6 cells, 5 x 5 free cells between them

    // Builds the station into `station` (a cleared one: a new station or a build manager's after
    // its reset), with the world's random sources seeded and the log silenced.
    explicit LargeStation(bh::Station& station);

    bh::Station* station = nullptr;
    std::vector<bh::Room*> built;  // the rooms completed
    std::vector<bh::Room*> sites;  // the rooms under construction
    std::vector<bh::Room*> monolithRooms;
    std::vector<bh::Cell*> entrances;      // one per built room
    std::vector<bh::Cell*> cutOff;         // corridor cells without links: no route leads there
    std::vector<bh::Cell*> corridors;      // linked corridor cells outside every room
    std::vector<bh::CellPos> freeCorners;  // the top-left position of each empty block, for later rooms
    int rooms = 0;
    std::size_t nextFreeCorner = 0;  // how many of freeCorners queueRoom has tried

    // Places a 2 x 2 room with its corner at (x, y) the way the build flow does; none when it gets
    // no door.
    bh::Room* place(bh::CellType type, int x, int y);
    // Fills the stores of every built room, as a running economy keeps them: the builders and
    // suppliers find goods near wherever they stand.
    void stock();
    // Queues a room to build in the next free block (in an order spread over the station), as a
    // player keeps the builders busy; none when no free block is left.
    bh::Room* queueRoom(bh::CellType type);
    std::string label() const;
};

}  // namespace bench

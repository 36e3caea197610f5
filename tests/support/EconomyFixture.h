#pragma once
// A small station for economy scenarios, started and with its start crew and stock in: a 2 x 2 core
// in a ring of corridors, a material field of two cells below the ring's right side, and the
// instantCrew monolith up to the left at the end of a corridor (reached when the core is finished). Rooms are 2 x 2
// pieces placed by the top left corner's place in the picture; free places beside the ring: right (7, 6), top (5, 3),
// left (1, 6), bottom (4, 9); (7, 7) and (5, 9) touch the field.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CellType.h"
#include "core/TaskType.h"
#include "support/SimHarness.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/tasks/TaskManager.h"

namespace bh::test {

inline const std::vector<std::string> kEconomyStation = {
    "..............", "..###.........", "..#7#.........", "..###.........", "...#..........", "...#####......",
    "...#CC#.......", "...#CC#.......", "...####.......", ".......mm.....", "..............",
};

// A 2 x 2 room of the type with its top left corner at picture place (px, py); none (with a test
// failure) when the rules refuse it.
inline Room* placeRoom(SimHarness& h, CellType type, int px, int py) {
    return h.place(type, 6, 0, h.positionAt(px, py).x, h.positionAt(px, py).y);
}
// The same room built at once and with all its cells in, so its module works.
inline Room* buildRoom(SimHarness& h, CellType type, int px, int py) {
    Room* room = placeRoom(h, type, px, py);
    if (room == nullptr) return nullptr;
    h.complete(room);
    h.runUntil([room] { return room->allCellsSpawned; }, 5);
    return room;
}

class EconomyFixture : public ::testing::Test {
protected:
    EconomyFixture() : h_(kEconomyStation) { h_.runSeconds(8); }

    Room* place(CellType type, int px, int py) { return placeRoom(h_, type, px, py); }
    Room* built(CellType type, int px, int py) { return buildRoom(h_, type, px, py); }
    // Moves `count` idle minions to the job, as the task picker does.
    void assign(TaskType kind, int count) {
        for (int k = 0; k < count; ++k) ASSERT_TRUE(h_.assign(kind, TaskType::idle)) << taskTypeName(kind);
    }
    const TaskRecord& record(TaskType kind) const { return (*h_.tasks().tasks())[static_cast<std::size_t>(kind)]; }
    static int holds(const Room& room, Resource resource) { return room.inventory->get(resource); }

    SimHarness h_;
};

}  // namespace bh::test

/*
 * Keeps the list of upcoming piece shapes and builds room pieces from them. Refills bring the list
 * back to four entries with random shapes, avoiding repeats as far as the draws allow. next drops
 * the placed head, and returnRoom puts an unfinished piece's shape back near the head. getRoom
 * turns the head into a new piece of floor cells with its doors marked and its centre computed.
 */
#include "world/grid/RoomQueue.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "world/grid/GridManager.h"
#include "world/grid/Room.h"

namespace bh {

// The default draws come from the simulation's random source, so the shapes follow it.
RoomQueue::RoomQueue() : RoomQueue([] { return WorldRandom::simulation().next(); }) {}

RoomQueue::RoomQueue(Draw draw) : draw_(std::move(draw)) { reset(true); }

void RoomQueue::reset(bool fresh) {
    shapes.clear();
    if (fresh) shapes.push_back(kFreshFirstShape);
    refill(fresh);
}

void RoomQueue::refill(bool allShapes) {
    while (static_cast<int>(shapes.size()) < LIST_SIZE) _refill(allShapes);
}

void RoomQueue::_refill(bool allShapes) {
    const int choices = allShapes ? kShapeCount : kShapeCount - 1;
    int candidate = 0;
    for (int attempt = 0; attempt < RETRY_LIMIT; ++attempt) {
        // Without all shapes, choices is 6, so index 6 (the square) cannot come up. Example: a
        // draw of 0.5 with 7 choices gives floor(3.5) = 3, and the min keeps the index below
        // choices.
        candidate = std::min(static_cast<int>(std::floor(draw_() * choices)), choices - 1);
        if (std::find(shapes.begin(), shapes.end(), candidate) == shapes.end()) break;
    }
    // After RETRY_LIMIT misses the last candidate is queued even though it repeats.
    shapes.push_back(candidate);
}

void RoomQueue::next() {
    if (!shapes.empty()) shapes.erase(shapes.begin());
    refill(true);
}

Room* RoomQueue::getRoom() const { return getRoomShape(shapes.empty() ? 0 : shapes.front()); }

Room* RoomQueue::getRoomShape(int shape) const {
    // Each call allocates a new piece in the world arena; its cells are then set at the table's
    // positions.
    Room* piece = WorldArena::make<Room>(CellType::floor, shape);
    if (shape >= 0 && shape < kShapeCount) {
        for (const CellPos& position : kShapes[static_cast<std::size_t>(shape)]) {
            piece->set(position.x, position.y, WorldArena::make<Cell>(CellType::floor));
        }
    }
    GridManager::mergeAndMarkDoors(*piece);
    piece->calcCenter();
    return piece;
}

void RoomQueue::returnRoom(const Room& room) {
    if (!room.constructed()) {
        // Example: with [2, 5, 1, 4], returning shape 5 gives [2, 5, 5, 1, 4], and the copy at
        // index 2 is then dropped.
        const std::size_t at = std::min<std::size_t>(shapes.size(), 2);
        shapes.insert(shapes.begin() + static_cast<std::ptrdiff_t>(at), room.shape);
        // Passing the full length checks every entry, so any repeat in the list goes, not only the
        // inserted one.
        removeRepeats(shapes.size());
    }
    if (shapes.size() > static_cast<std::size_t>(kMaxLength)) shapes.resize(kMaxLength);
}

void RoomQueue::removeRepeats(std::size_t lengthAfterInsert) {
    // The first occurrence of every shape survives, so a shape already at index 0 or 1 keeps its
    // place and the inserted copy goes.
    for (std::size_t i = 0; i < lengthAfterInsert && i < shapes.size(); ++i) {
        for (std::size_t j = shapes.size() - 1; j > i; --j) {
            if (shapes[j] == shapes[i]) shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
}

}  // namespace bh

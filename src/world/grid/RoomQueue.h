#pragma once
// The shapes of the room pieces the player places next, head first. Every piece placed comes from
// the head; the queue is rebuilt at every game start and never saved.

#include <array>
#include <functional>
#include <vector>

#include "core/CellPos.h"

namespace bh {

class Room;

class RoomQueue {
public:
    static constexpr int LIST_SIZE = 4;    // every refill restores this length
    static constexpr int RETRY_LIMIT = 6;  // draws allowed when looking for a shape not yet queued
    static constexpr int kMaxLength = 8;   // returned pieces never make the list longer
    static constexpr int kShapeCount = 7;
    static constexpr int kSquareShape = 6;  // left out of a resumed game's first fill
    static constexpr int kFreshFirstShape = 3;

    // The four cells of each shape in the piece's own grid (y grows southwards), in cell order.
    static constexpr std::array<std::array<CellPos, 4>, kShapeCount> kShapes{{
        {{{1, 0}, {0, 1}, {1, 1}, {1, 2}}},  // T
        {{{0, 0}, {0, 1}, {0, 2}, {1, 2}}},  // L
        {{{1, 0}, {1, 1}, {1, 2}, {0, 2}}},  // J
        {{{0, 0}, {0, 1}, {1, 1}, {1, 2}}},  // S
        {{{1, 0}, {1, 1}, {0, 1}, {0, 2}}},  // Z
        {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}},  // I
        {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},  // O
    }};

    // A uniform number in [0, 1).
    using Draw = std::function<double()>;

    // Draws from the world's simulation random source.
    RoomQueue();
    explicit RoomQueue(Draw draw);

    std::vector<int> shapes;  // head first

    // A new list: shape 3 first when `fresh`, then a refill (without the square unless `fresh`).
    void reset(bool fresh);
    void refill(bool allShapes);
    // The head piece was placed: drop it and refill from every shape.
    void next();
    // A new piece of the head shape (shape 0 for an empty list) at offset (0, 0).
    Room* getRoom() const;
    // A new corridor-typed piece of any shape; a number outside the table gives a piece with no cells.
    Room* getRoomShape(int shape) const;
    // An unfinished piece's shape goes back behind the first two entries unless already queued
    // there; the list is then cut to its maximum length.
    void returnRoom(const Room& room);

private:
    // Appends one random shape, avoiding shapes already queued for up to RETRY_LIMIT draws.
    void _refill(bool allShapes);
    void removeRepeats(std::size_t lengthAfterInsert);

    Draw draw_;
};

}  // namespace bh

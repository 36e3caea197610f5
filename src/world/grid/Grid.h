#pragma once
// An ordered collection of cells with an integer offset into station space: the station, every
// room and every queued room piece are grids.
//
// Position lookups follow the list: when several cells stand at one position, the one latest in
// `cellsOrdered` wins. An index by position answers them without scanning; it mirrors the list's
// order, and is rebuilt from the list whenever it can no longer be kept exactly in step: a cell
// object listed twice, or a cell that another grid also lists moved by one of them (every grid
// then resynchronises on its next lookup).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "save/Serializable.h"
#include "world/grid/Cell.h"

namespace bh {

class Grid : public Serializable {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.grid.Grid";

    Grid();
    explicit Grid(Blank);

    const std::vector<Cell*>& cellsOrdered() const { return cells_; }
    int offsetX = 0;  // added to a local x to give the station-space x
    int offsetY = 0;
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    double avgCenterX = 0.0;  // centre of the bounding box, in local coordinates
    double avgCenterY = 0.0;
    double maxDistance = 0.0;  // diagonal of the bounding box

    // How far from the origin, on either axis, a station's cells may lie (station space). A level
    // image is at most 1024 cells a side centred on the origin (512 each way), so this leaves at
    // least 512 cells of room to build out beyond the largest level (and about a thousand beyond
    // the shipped maps). A load refuses cells farther out (Station::checkWithinReach); the walk
    // graph is sized for this box.
    static constexpr int kReach = 1024;
    static bool withinReach(long long x, long long y) {
        return x >= -kReach && x <= kReach && y >= -kReach && y <= kReach;
    }
    // Every cell of the grid, and the grid's offset, lie within kReach in station space.
    bool cellsWithinReach() const;

    int numCells() const { return static_cast<int>(cells_.size()); }
    // The extent of the bounds, in wide arithmetic so that no cell position overflows it; at most
    // INT_MAX.
    int width() const { return extent(minX, maxX); }
    int height() const { return extent(minY, maxY); }

    // A uniformly drawn cell, none for an empty grid.
    virtual Cell* getRandomCell();
    void calcBounds();
    void calcCenter();

    // Places `cell` at local (x, y), appended (or first with `front`), and widens the bounds.
    // A null cell removes the cell found at (x, y) and recomputes the bounds.
    void set(int x, int y, Cell* cell, bool front = false);
    void setUsingGridSpace(const Grid& grid, int x, int y, Cell* cell);
    Cell* getUsingGridSpace(const Grid& grid, int x, int y) const;
    // The cell at local (x, y), latest in the list first; none when empty.
    Cell* get(int x, int y) const;
    Cell* get(CellPos position) const { return get(position.x, position.y); }
    // The same answer by scanning the list from its end (the reference the index must match).
    Cell* getByScan(int x, int y) const;
    bool contains(const Cell* cell) const;
    // Moves a listed cell to the front of the list.
    void moveToFront(Cell* cell);
    // Counts changes of the cell list (cells set, removed, reordered or cleared), so that data
    // derived from the grid's shape knows when to rebuild.
    std::uint64_t revision() const { return revision_; }

    // A quarter turn clockwise about the grid's centre, keeping the rounded centre in place.
    void rotate();
    // Takes `other`'s cells into this grid (same objects); `other` takes this grid's offset.
    void merge(Grid& other);
    bool isAdjacent(const Grid& other) const;
    bool isOverlapping(const Grid& other) const;
    virtual void clear();
    // A new plain grid with copies of the cells (Cell::clone), owned by the world arena.
    Grid* clone() const;

    // The count of shared-cell moves (see sharedMoves), kept for the whole process.
    static std::uint64_t sharedMoveCount() { return sharedMoves(); }
    static void resetSharedMoves() { sharedMoves() = 0; }

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;

protected:
    // Empties the cell list only (what the grid's own operations mean by clearing).
    void clearCells();

private:
    using Bucket = std::vector<Cell*>;
    static int extent(int low, int high);
    void ensureIndex() const;
    void rebuildIndex() const;
    void widenBounds(int x, int y);
    void eraseFirst(Cell* cell);
    void dropHolders();
    // Counts moves of cells that more than one grid lists; a grid whose index has seen fewer
    // rebuilds it.
    static std::uint64_t& sharedMoves();

    std::vector<Cell*> cells_;
    std::uint64_t revision_ = 0;
    mutable std::unordered_map<CellPos, Bucket> index_;
    mutable bool indexValid_ = true;
    // Some cell object is listed more than once: the index is rebuilt rather than patched.
    mutable bool hasRepeats_ = false;
    mutable std::uint64_t seenSharedMoves_ = 0;
};

}  // namespace bh

/*
 * Keeps the cell list as the authority and a position index derived from it. set, eraseFirst and
 * moveToFront patch the index in list order while no cell object is listed twice, and otherwise
 * mark it invalid; lookups rebuild an invalid index on demand. Each cell counts the grids that
 * list it. Moving a cell that another grid also lists bumps a process-wide counter, and every grid
 * whose last sync saw a different count rebuilds on its next lookup. Bounds only widen as cells
 * are set; removal, rotation, merge and loading recompute them with calcBounds, which calcCenter
 * must follow.
 */
#include "world/grid/Grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

#include "core/ServiceRegistry.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "platform/Log.h"
#include "save/Archive.h"

namespace bh {

namespace {

// Rounds halves upward: -0.5 gives 0 and 2.5 gives 3, where std::round would give -1 for -0.5.
double roundHalfUp(double value) { return std::floor(value + 0.5); }

}  // namespace

Grid::Grid() { serializecomplex = true; }

Grid::Grid(Blank blank) : Serializable(blank) {}

std::uint64_t& Grid::sharedMoves() {
    static std::uint64_t moves = 0;
    return moves;
}

namespace {

// Grids compare the count for inequality only, so starting it over makes each rebuild its index once.
const ServiceRegistration kRegistration({
    .name = "Grid",
    .reset = [] { Grid::resetSharedMoves(); },
    .atStart = [] { return Grid::sharedMoveCount() == 0; },
});

}  // namespace

void Grid::ensureIndex() const {
    if (!indexValid_ || seenSharedMoves_ != sharedMoves()) rebuildIndex();
}

void Grid::rebuildIndex() const {
    index_.clear();
    hasRepeats_ = false;
    for (Cell* cell : cells_) {
        Bucket& bucket = index_[cell->getPosition()];
        // A repeated object marks the grid, so later edits drop the index instead of patching it.
        if (std::find(bucket.begin(), bucket.end(), cell) != bucket.end()) hasRepeats_ = true;
        bucket.push_back(cell);
    }
    indexValid_ = true;
    seenSharedMoves_ = sharedMoves();
}

Cell* Grid::get(int x, int y) const {
    ensureIndex();
    const auto found = index_.find(CellPos{x, y});
    if (found == index_.end()) return nullptr;
    const Bucket& bucket = found->second;
    const bool stale =
        std::any_of(bucket.begin(), bucket.end(), [&](const Cell* cell) { return cell->x != x || cell->y != y; });
    if (stale) {
        // A cell was moved by another grid that shares it: resynchronise with the list.
        rebuildIndex();
        // The rebuild files every cell under its current position, so this second call finds no
        // stale entry.
        return get(x, y);
    }
    return bucket.empty() ? nullptr : bucket.back();
}

Cell* Grid::getByScan(int x, int y) const {
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it) {
        if ((*it)->x == x && (*it)->y == y) return *it;
    }
    return nullptr;
}

bool Grid::contains(const Cell* cell) const {
    if (cell == nullptr) return false;
    ensureIndex();
    const auto found = index_.find(cell->getPosition());
    if (found == index_.end()) return false;
    return std::find(found->second.begin(), found->second.end(), cell) != found->second.end();
}

Cell* Grid::getRandomCell() {
    if (cells_.empty()) return nullptr;
    const double draw = WorldRandom::simulation().next();
    const auto index = static_cast<std::size_t>(std::floor(static_cast<double>(cells_.size()) * draw));
    return cells_[std::min(index, cells_.size() - 1)];
}

int Grid::extent(int low, int high) {
    // For example, bounds -3 to 2 give 6. After calcBounds on an empty grid, min is 10000 and max
    // is -10000, which gives -19999.
    const long long wide = static_cast<long long>(high) - low + 1;
    return static_cast<int>(std::min<long long>(wide, std::numeric_limits<int>::max()));
}

bool Grid::cellsWithinReach() const {
    if (!withinReach(offsetX, offsetY)) return false;
    // Each cell is checked both in local coordinates and with the offset added, in wide arithmetic
    // so that the sum cannot overflow.
    return std::all_of(cells_.begin(), cells_.end(), [&](const Cell* cell) {
        return withinReach(cell->x, cell->y) &&
               withinReach(static_cast<long long>(cell->x) + offsetX, static_cast<long long>(cell->y) + offsetY);
    });
}

void Grid::widenBounds(int x, int y) {
    maxX = std::max(maxX, x);
    minX = std::min(minX, x);
    maxY = std::max(maxY, y);
    minY = std::min(minY, y);
}

void Grid::calcBounds() {
    maxX = -10000;
    minX = 10000;
    maxY = -10000;
    minY = 10000;
    for (const Cell* cell : cells_) widenBounds(cell->x, cell->y);
    const double w = width();
    const double h = height();
    maxDistance = std::sqrt(w * w + h * h);
}

void Grid::calcCenter() {
    // For example, minX 0 and maxX 2 give width 3 and centre 1.0, the middle cell; maxX 1 gives
    // 0.5, between two cells.
    avgCenterX = width() * 0.5 + minX - 0.5;
    avgCenterY = height() * 0.5 + minY - 0.5;
}

void Grid::set(int x, int y, Cell* cell, bool front) {
    ++revision_;
    const CellPos position{x, y};
    if (cell == nullptr) {
        // The cell that answers the lookup is removed. The bounds are then recomputed in full,
        // because the removed cell may have set one of them.
        Cell* found = get(x, y);
        if (found == nullptr) {
            PF_LOG("removing cell that does not exist at " + position.toString());
        } else {
            eraseFirst(found);
        }
        calcBounds();
        return;
    }
    // Both cells stay listed. An appended cell wins later lookups, but with `front` the older one
    // keeps winning.
    if (get(x, y) != nullptr) PF_LOG("overwriting cell at " + position.toString());
    if (contains(cell)) {
        hasRepeats_ = true;
    } else {
        ++cell->holders_;
    }
    if (front) {
        cells_.insert(cells_.begin(), cell);
    } else {
        cells_.push_back(cell);
    }
    if ((cell->x != x || cell->y != y) && cell->holders_ > 1) {
        // Another grid lists the cell at its old position: its index must resynchronise. This
        // grid's own index stays in step below.
        const bool inStep = indexValid_ && seenSharedMoves_ == sharedMoves();
        ++sharedMoves();
        // This grid marks its own index as in step only if it already was, so it does not skip a
        // rebuild it still owes.
        if (inStep) seenSharedMoves_ = sharedMoves();
    }
    cell->x = x;
    cell->y = y;
    if (hasRepeats_) {
        indexValid_ = false;
    } else if (indexValid_) {
        Bucket& bucket = index_[CellPos{x, y}];
        if (front) {
            bucket.insert(bucket.begin(), cell);
        } else {
            bucket.push_back(cell);
        }
    }
    widenBounds(x, y);
}

void Grid::eraseFirst(Cell* cell) {
    // Only the first listing goes. With repeats, the holder count drops only once the last listing
    // is gone.
    const auto listed = std::find(cells_.begin(), cells_.end(), cell);
    if (listed == cells_.end()) return;
    cells_.erase(listed);
    if (hasRepeats_) {
        if (std::find(cells_.begin(), cells_.end(), cell) == cells_.end()) --cell->holders_;
        indexValid_ = false;
        return;
    }
    --cell->holders_;
    if (!indexValid_) return;
    const auto found = index_.find(cell->getPosition());
    if (found == index_.end()) return;
    Bucket& bucket = found->second;
    bucket.erase(std::find(bucket.begin(), bucket.end(), cell));
    if (bucket.empty()) index_.erase(found);
}

void Grid::moveToFront(Cell* cell) {
    ++revision_;
    const auto listed = std::find(cells_.begin(), cells_.end(), cell);
    if (listed == cells_.end()) return;
    cells_.erase(listed);
    cells_.insert(cells_.begin(), cell);
    if (hasRepeats_) {
        indexValid_ = false;
        return;
    }
    if (!indexValid_) return;
    Bucket& bucket = index_[cell->getPosition()];
    bucket.erase(std::find(bucket.begin(), bucket.end(), cell));
    bucket.insert(bucket.begin(), cell);
}

void Grid::setUsingGridSpace(const Grid& grid, int x, int y, Cell* cell) {
    set(x + grid.offsetX - offsetX, y + grid.offsetY - offsetY, cell);
}

Cell* Grid::getUsingGridSpace(const Grid& grid, int x, int y) const {
    return get(x + grid.offsetX - offsetX, y + grid.offsetY - offsetY);
}

void Grid::rotate() {
    const int oldMaxY = maxY;
    const double oldCenterX = avgCenterX;
    const double oldCenterY = avgCenterY;
    const std::vector<Cell*> oldCells = cells_;
    clearCells();
    for (Cell* cell : oldCells) {
        set(oldMaxY - cell->y, cell->x, cell);
        cell->rotate();
    }
    calcBounds();
    calcCenter();
    // For example, cells (0,0), (1,0), (2,0) have centre (1, 0). Turned, they stand at (0,0),
    // (0,1), (0,2) with centre (0, 1), so the offset changes by (+1, -1) and the middle cell keeps
    // its station position.
    offsetX += static_cast<int>(roundHalfUp(oldCenterX) - roundHalfUp(avgCenterX));
    offsetY += static_cast<int>(roundHalfUp(oldCenterY) - roundHalfUp(avgCenterY));
}

void Grid::merge(Grid& other) {
    const std::vector<Cell*> otherCells = other.cells_;
    other.clearCells();
    for (Cell* cell : otherCells) {
        setUsingGridSpace(other, cell->x, cell->y, cell);
        // `other` lists each cell again at the coordinates it now has here and then takes this
        // grid's offset, so both grids put the cell at the same station position.
        other.set(cell->x, cell->y, cell);
    }
    other.offsetX = offsetX;
    other.offsetY = offsetY;
    other.calcBounds();
    other.calcCenter();
    calcBounds();
    calcCenter();
}

bool Grid::isAdjacent(const Grid& other) const {
    for (const Cell* cell : other.cells_) {
        if (getUsingGridSpace(other, cell->x, cell->y - 1) != nullptr ||
            getUsingGridSpace(other, cell->x, cell->y + 1) != nullptr ||
            getUsingGridSpace(other, cell->x - 1, cell->y) != nullptr ||
            getUsingGridSpace(other, cell->x + 1, cell->y) != nullptr) {
            return true;
        }
    }
    return false;
}

bool Grid::isOverlapping(const Grid& other) const {
    for (const Cell* cell : other.cells_) {
        if (getUsingGridSpace(other, cell->x, cell->y) != nullptr) return true;
    }
    return false;
}

void Grid::clear() { clearCells(); }

void Grid::dropHolders() {
    if (!hasRepeats_) {
        // Each object loses one holder, since set gives each grid one holder per cell however
        // often it lists the cell.
        for (Cell* cell : cells_) --cell->holders_;
        return;
    }
    std::unordered_set<Cell*> distinct(cells_.begin(), cells_.end());
    for (Cell* cell : distinct) --cell->holders_;
}

void Grid::clearCells() {
    ++revision_;
    dropHolders();
    cells_.clear();
    index_.clear();
    indexValid_ = true;
    hasRepeats_ = false;
}

Grid* Grid::clone() const {
    Grid* copy = WorldArena::make<Grid>();
    copy->offsetX = offsetX;
    copy->offsetY = offsetY;
    // The copies are new cells listed only by the copy, in the same order, so lookups pick the
    // same winners.
    for (const Cell* cell : cells_) copy->set(cell->x, cell->y, cell->clone());
    copy->calcBounds();
    copy->calcCenter();
    return copy;
}

void Grid::archive(Archive& a) {
    // Clearing first makes the cells listed before the load drop this grid as a holder.
    if (a.loading()) clearCells();
    a.list("cells", cells_);
    a.field("offsetX", offsetX);
    a.field("offsetY", offsetY);
    if (a.loading()) {
        std::unordered_set<Cell*> distinct(cells_.begin(), cells_.end());
        // Loaded cells did not pass through set, so holders, repeats and bounds are worked out
        // here, and the index is rebuilt on the next lookup.
        for (Cell* cell : distinct) ++cell->holders_;
        hasRepeats_ = distinct.size() != cells_.size();
        indexValid_ = false;
        calcBounds();
        calcCenter();
    }
}

}  // namespace bh

/*
 * Tests the Grid container, which holds cells by position and lists them in order. A later write
 * to a position shadows earlier ones, and removal uncovers the cell beneath. Bounds and centre are
 * recomputed only on request, and rotation turns cells and their sides about the rounded centre.
 * Merge shares cell objects between grids in the target's coordinates. The position index must
 * always agree with a scan of the cell list, even when another grid moves a shared cell.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/WorldArena.h"
#include "platform/Random.h"
#include "support/StationModelTestSupport.h"
#include "world/grid/Grid.h"
#include "world/grid/Room.h"

namespace bh {
namespace {

class GridContainerTest : public StationModelTest {
protected:
    // Cells come from WorldArena, so the tests never free them.
    Cell* newCell(CellType type = CellType::floor) { return WorldArena::make<Cell>(type); }

    // A grid with cells at the given positions, appended in order.
    Grid* gridOf(const std::vector<CellPos>& positions) {
        Grid* grid = WorldArena::make<Grid>();
        for (const CellPos& p : positions) grid->set(p.x, p.y, newCell());
        return grid;
    }

    static std::vector<CellPos> positionsOf(const Grid& grid) {
        std::vector<CellPos> positions;
        for (const Cell* cell : grid.cellsOrdered()) positions.push_back(cell->getPosition());
        return positions;
    }
};

// Both cells stay listed, which is why the count is 2, and the later one is returned. Overwriting
// is logged. With the front flag set, the new cell goes beneath, so the first cell stays visible.
TEST_F(GridContainerTest, LaterCellAtAPositionWinsUnlessInsertedAtTheFront) {
    Grid grid;
    Cell* first = newCell();
    Cell* second = newCell();
    grid.set(1, 1, first);
    grid.set(1, 1, second);
    EXPECT_EQ(grid.get(1, 1), second);
    EXPECT_EQ(grid.numCells(), 2);
    EXPECT_NE(logLines_.back().find(": overwriting cell at 1,1"), std::string::npos);

    Grid front;
    front.set(1, 1, first);
    front.set(1, 1, second, true);
    EXPECT_EQ(front.get(1, 1), first);
}

TEST_F(GridContainerTest, RemovingRevealsTheCellBeneathAndRecomputesBounds) {
    Grid grid;
    Cell* below = newCell();
    Cell* above = newCell();
    grid.set(5, 5, below);
    grid.set(5, 5, above);
    grid.set(-3, 2, newCell());
    // Removing the top cell uncovers the one beneath, and a second removal empties the position.
    // Bounds are then recomputed from the one cell left, at x = -3.
    grid.set(5, 5, nullptr);
    EXPECT_EQ(grid.get(5, 5), below);
    grid.set(5, 5, nullptr);
    EXPECT_EQ(grid.get(5, 5), nullptr);
    EXPECT_EQ(grid.minX, -3);
    EXPECT_EQ(grid.maxX, -3);

    logLines_.clear();
    // Removing where no cell exists only logs, and the count stays 1.
    grid.set(9, 9, nullptr);
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("removing cell that does not exist at 9,9"), std::string::npos);
    EXPECT_EQ(grid.numCells(), 1);
}

TEST_F(GridContainerTest, EmptyGridBoundsAndRandomCell) {
    Grid grid;
    // calcBounds on an empty grid leaves width and height at -19999 and maxDistance at 19999 times
    // the square root of 2, not at zero, and getRandomCell returns null.
    grid.calcBounds();
    EXPECT_EQ(grid.width(), -19999);
    EXPECT_EQ(grid.height(), -19999);
    EXPECT_DOUBLE_EQ(grid.maxDistance, 19999 * std::sqrt(2.0));
    EXPECT_EQ(grid.getRandomCell(), nullptr);
}

TEST_F(GridContainerTest, SetWidensFromTheCurrentBoxWhichStartsAtTheOrigin) {
    Grid grid;
    // set only widens the current box, which starts at the origin, so one cell at (3,4) gives
    // bounds 0..3 by 0..4. calcBounds then shrinks the box to that single cell, giving a width of
    // 1 and a centre of (3,4).
    grid.set(3, 4, newCell());
    EXPECT_EQ(grid.minX, 0);
    EXPECT_EQ(grid.minY, 0);
    EXPECT_EQ(grid.maxX, 3);
    EXPECT_EQ(grid.maxY, 4);
    grid.calcBounds();
    grid.calcCenter();
    EXPECT_EQ(grid.minX, 3);
    EXPECT_EQ(grid.width(), 1);
    EXPECT_DOUBLE_EQ(grid.avgCenterX, 3.0);
    EXPECT_DOUBLE_EQ(grid.avgCenterY, 4.0);
}

// Sizes are measured in wide arithmetic: no cell position overflows them (a sanitizer build aborts
// on an overflow), and reach is judged in station space, the offset included.
TEST_F(GridContainerTest, SizesOfCellsAtTheExtremesDoNotOverflow) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Cells at the int minimum and maximum must give widths of kMax and a finite maxDistance
    // without overflowing. They are also not within reach.
    Grid* grid = gridOf({{kMin, kMin}, {kMax, kMax}});
    grid->calcBounds();
    grid->calcCenter();
    EXPECT_EQ(grid->width(), kMax);
    EXPECT_EQ(grid->height(), kMax);
    EXPECT_TRUE(std::isfinite(grid->maxDistance));
    EXPECT_FALSE(grid->cellsWithinReach());

    // Cells from -kReach to kReach span 2 * kReach + 1 columns and are within reach. An offset of
    // 1 puts the east edge at kReach + 1 in station space, which is out of reach.
    Grid* inReach = gridOf({{-Grid::kReach, 0}, {Grid::kReach, Grid::kReach}});
    inReach->calcBounds();
    EXPECT_EQ(inReach->width(), 2 * Grid::kReach + 1);
    EXPECT_TRUE(inReach->cellsWithinReach());
    inReach->offsetX = 1;
    EXPECT_FALSE(inReach->cellsWithinReach());
    Grid* farOffset = gridOf({{0, 0}});
    // An offset at the int minimum must also be judged out of reach without overflowing.
    farOffset->offsetY = kMin;
    EXPECT_FALSE(farOffset->cellsWithinReach());
}

TEST_F(GridContainerTest, RotatingAVerticalBarKeepsItsRoundedCentre) {
    Grid* bar = gridOf({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    bar->calcBounds();
    bar->calcCenter();
    Cell* top = bar->cellsOrdered()[0];
    top->links[Cell::N] = true;
    // The bar turns into a row, with its top cell going to (3,0), and that cell's north side
    // becomes its east side. The offsets move by (-2, 2) so that the bar stays around its rounded
    // centre.
    bar->rotate();
    EXPECT_EQ(positionsOf(*bar), (std::vector<CellPos>{{3, 0}, {2, 0}, {1, 0}, {0, 0}}));
    EXPECT_EQ(bar->offsetX, -2);
    EXPECT_EQ(bar->offsetY, 2);
    EXPECT_TRUE(top->links[Cell::E]);
    EXPECT_EQ(bar->get(3, 0), top);
}

TEST_F(GridContainerTest, FourRotationsRestoreCellsSidesAndOffset) {
    Grid* piece = gridOf({{1, 0}, {0, 1}, {1, 1}, {1, 2}});
    piece->offsetX = 7;
    piece->offsetY = -4;
    piece->calcBounds();
    piece->calcCenter();
    piece->cellsOrdered()[1]->links = {false, true, false, false};
    const std::vector<CellPos> before = positionsOf(*piece);
    // Four quarter turns must restore each cell's position and sides as well as the offset.
    for (int i = 0; i < 4; ++i) piece->rotate();
    EXPECT_EQ(positionsOf(*piece), before);
    EXPECT_EQ(piece->offsetX, 7);
    EXPECT_EQ(piece->offsetY, -4);
    EXPECT_EQ(piece->cellsOrdered()[1]->links, (std::array<bool, 4>{false, true, false, false}));
}

TEST_F(GridContainerTest, MergeSharesCellsInTheTargetsSpace) {
    Grid station;
    station.offsetX = 2;
    station.offsetY = -1;
    station.set(0, 0, newCell());
    Grid* piece = gridOf({{0, 0}, {1, 0}});
    piece->offsetX = 5;
    piece->offsetY = 3;
    Cell* a = piece->cellsOrdered()[0];
    // Merge gives the piece the station's offset and moves the piece's own cells into station
    // coordinates. The same cell objects are then listed in both grids: 3 in the station and still
    // 2 in the piece.
    station.merge(*piece);
    EXPECT_EQ(piece->offsetX, 2);
    EXPECT_EQ(piece->offsetY, -1);
    EXPECT_EQ(a->getPosition(), (CellPos{3, 4}));  // 0 + 5 - 2, 0 + 3 - (-1)
    EXPECT_EQ(station.get(3, 4), a);
    EXPECT_EQ(piece->get(3, 4), a);
    EXPECT_EQ(station.get(4, 4), piece->get(4, 4));
    EXPECT_EQ(station.numCells(), 3);
    EXPECT_EQ(piece->numCells(), 2);
}

// Adjacency needs some piece cell with a side neighbour in this grid, and one such cell is enough,
// as (0,-1) shows beside the far (5,5). Overlap needs the same square.
TEST_F(GridContainerTest, AdjacencyNeedsASideNeighbourWhileOverlapNeedsTheSameSquare) {
    Grid* station = gridOf({{0, 0}, {1, 0}});
    struct Case {
        std::vector<CellPos> piece;
        bool adjacent;
        bool overlapping;
    };
    const Case cases[] = {
        {{{2, 0}}, true, false},          {{{0, 1}}, true, false}, {{{2, 1}}, false, false},  // diagonal only
        {{{1, 0}}, true, true},  // overlaps; (0,0) is its west neighbour
        {{{5, 5}, {0, -1}}, true, false},
    };
    for (const Case& c : cases) {
        Grid* piece = gridOf(c.piece);
        EXPECT_EQ(station->isAdjacent(*piece), c.adjacent);
        EXPECT_EQ(station->isOverlapping(*piece), c.overlapping);
    }
    Grid single;
    single.set(0, 0, newCell());
    Grid same;
    same.set(0, 0, newCell());
    EXPECT_FALSE(single.isAdjacent(same));  // overlap without a neighbour does not count
}

TEST_F(GridContainerTest, OffsetsConvertBetweenGridSpaces) {
    Grid station;
    station.offsetX = 10;
    Cell* cell = newCell();
    station.set(0, 0, cell);
    Grid piece;
    piece.offsetX = 8;
    piece.offsetY = 0;
    // Piece position (2,0) plus piece offset 8 minus station offset 10 is station (0,0).
    EXPECT_EQ(station.getUsingGridSpace(piece, 2, 0), cell);
    Cell* placed = newCell();
    station.setUsingGridSpace(piece, 3, 1, placed);
    // Piece (3,1) maps to station (3 + 8 - 10, 1 + 0 - 0) = (1,1), and that becomes the cell's own
    // position.
    EXPECT_EQ(placed->getPosition(), (CellPos{1, 1}));
}

TEST_F(GridContainerTest, CloneOfARoomIsAPlainGridOfNewCells) {
    auto* room = WorldArena::make<Room>(CellType::reactor, 2);
    room->offsetX = 4;
    room->set(0, 0, newCell(CellType::reactor));
    room->set(0, 1, newCell(CellType::reactor));
    room->cellsOrdered()[0]->constructed = true;
    // The clone is a plain Grid, not a Room. It keeps the offset and holds new cell objects that
    // copy each cell's type and built state.
    Grid* copy = room->clone();
    EXPECT_EQ(dynamic_cast<Room*>(copy), nullptr);
    EXPECT_EQ(copy->offsetX, 4);
    ASSERT_EQ(copy->numCells(), 2);
    EXPECT_NE(copy->cellsOrdered()[0], room->cellsOrdered()[0]);
    EXPECT_TRUE(copy->cellsOrdered()[0]->constructed);
    EXPECT_EQ(copy->get(0, 1)->type, CellType::reactor);
}

// The position index must give exactly what scanning the list from its end gives, whatever mix of
// appends, front inserts, repeats, removals, moves, rotations, merges and clears came before.
TEST_F(GridContainerTest, IndexedLookupsAgreeWithTheScanOnRandomHistories) {
    // A fixed seed makes every random history repeat from run to run.
    pf::Random random(77);
    for (int round = 0; round < 40; ++round) {
        Grid* grid = WorldArena::make<Grid>();
        Grid* other = WorldArena::make<Grid>();
        std::vector<Cell*> pool;
        for (int i = 0; i < 12; ++i) pool.push_back(newCell());
        for (int step = 0; step < 150; ++step) {
            const int x = random.below(5) - 2;
            const int y = random.below(5) - 2;
            switch (random.below(9)) {
                case 0:
                case 1: grid->set(x, y, newCell()); break;
                case 2: grid->set(x, y, newCell(), true); break;
                case 3:  // a cell object listed again, possibly at a new position
                    grid->set(x, y, pool[static_cast<std::size_t>(random.below(12))], random.below(2) == 0);
                    break;
                case 4: grid->set(x, y, nullptr); break;
                case 5:
                    if (grid->numCells() > 0) {
                        grid->moveToFront(
                            grid->cellsOrdered()[static_cast<std::size_t>(random.below(grid->numCells()))]);
                    }
                    break;
                case 6:
                    grid->calcBounds();
                    grid->calcCenter();
                    grid->rotate();
                    break;
                // Merging the other grid shares its cells, and later writes to the other grid then
                // move those cells under the first grid's index.
                case 7:  // cells shared by both grids move under each other's feet
                    other->set(x, y,
                               random.below(2) == 0 ? newCell() : pool[static_cast<std::size_t>(random.below(12))]);
                    if (random.below(4) == 0) grid->merge(*other);
                    break;
                case 8:
                    if (random.below(10) == 0) grid->clear();
                    break;
            }
            // Positions are queried out to plus or minus 6, beyond the plus or minus 2 written,
            // because rotation and merge can move cells outside that range.
            for (int qx = -6; qx <= 6; ++qx) {
                for (int qy = -6; qy <= 6; ++qy) {
                    ASSERT_EQ(grid->get(qx, qy), grid->getByScan(qx, qy)) << "round " << round << " step " << step;
                    ASSERT_EQ(other->get(qx, qy), other->getByScan(qx, qy));
                }
            }
        }
    }
}

TEST_F(GridContainerTest, LookupsFollowACellMovedByAnotherGridThatSharesIt) {
    Grid first;
    Grid second;
    Cell* shared = newCell();
    first.set(1, 1, shared);
    // The lookup builds the first grid's index before the second grid moves the cell.
    first.get(1, 1);           // the first grid's index is built
    second.set(4, 4, shared);  // moves the cell without the first grid taking part
    // The first grid must find the shared cell at its new position and nothing at the old one,
    // even though it took no part in the move.
    EXPECT_EQ(first.get(4, 4), shared);
    EXPECT_EQ(first.get(1, 1), nullptr);
    // Removing the cell from the first grid empties only that grid; the second grid still holds
    // it.
    first.set(4, 4, nullptr);
    EXPECT_EQ(first.numCells(), 0);
    EXPECT_EQ(second.get(4, 4), shared);
}

}  // namespace
}  // namespace bh

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Direction.h"
#include "core/WorldArena.h"
#include "platform/Random.h"
#include "support/ManualTestClock.h"
#include "support/StationModelTestSupport.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Grid.h"
#include "world/grid/GridManager.h"
#include "world/grid/Pathfinder.h"
#include "world/grid/PathfinderOracle.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

using Route = std::vector<PathStep>;

// Small grids drawn as pictures, one character a cell at (column, row), every two neighbouring
// cells linked both ways:
//   o  a built corridor cell          u  an unbuilt room cell        e  an unbuilt room's entrance
//   m  a material field cell          b  a built cell nobody may stand on       .  no cell
Grid* gridFrom(const std::vector<std::string>& picture) {
    Grid* grid = WorldArena::make<Grid>();
    for (int y = 0; y < static_cast<int>(picture.size()); ++y) {
        for (int x = 0; x < static_cast<int>(picture[static_cast<std::size_t>(y)].size()); ++x) {
            const char kind = picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (kind == '.') continue;
            Cell* cell = WorldArena::make<Cell>(kind == 'm'                  ? CellType::resourceMaterial
                                                : kind == 'u' || kind == 'e' ? CellType::reactor
                                                                             : CellType::floor);
            cell->constructed = kind == 'o' || kind == 'm' || kind == 'b';
            cell->isEntrance = kind == 'e';
            cell->walkable = kind != 'b';
            grid->set(x, y, cell);
        }
    }
    for (Cell* cell : grid->cellsOrdered()) {
        cell->links[Cell::E] = grid->get(cell->x + 1, cell->y) != nullptr;
        cell->links[Cell::W] = grid->get(cell->x - 1, cell->y) != nullptr;
        cell->links[Cell::S] = grid->get(cell->x, cell->y + 1) != nullptr;
        cell->links[Cell::N] = grid->get(cell->x, cell->y - 1) != nullptr;
    }
    return grid;
}

// A cell that no grid holds, standing at (x, y).
Cell* looseCell(int x, int y) {
    Cell* cell = WorldArena::make<Cell>(CellType::floor);
    cell->x = x;
    cell->y = y;
    return cell;
}

Cell& at(const Grid& grid, int x, int y) {
    Cell* cell = grid.get(x, y);
    if (cell == nullptr) throw std::logic_error("no cell at " + std::to_string(x) + "," + std::to_string(y));
    return *cell;
}

class PathfinderTest : public StationModelTest {
protected:
    int countLog(const std::string& text) const {
        return static_cast<int>(std::count_if(logLines_.begin(), logLines_.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    pftest::ManualTestClock clock_;
};

struct LengthCase {
    const char* what;
    std::vector<std::string> picture;
    PathStep from;
    PathStep to;
    double length;
};

TEST_F(PathfinderTest, MeasuresRouteLengthsCountingBothEnds) {
    const std::vector<LengthCase> cases = {
        {"a cell with itself", {"o"}, {0, 0}, {0, 0}, 1},
        {"a cell nobody may stand on, with itself", {"b"}, {0, 0}, {0, 0}, 1},
        {"two linked neighbours", {"oo"}, {0, 0}, {1, 0}, 2},
        {"along a corridor", {"oooo"}, {3, 0}, {0, 0}, 4},
        {"around a blocked cell", {"ooo", "b.o", "ooo"}, {0, 0}, {0, 2}, 7},
        {"onto a material field", {"om"}, {0, 0}, {1, 0}, -1},
        {"onto a cell nobody may stand on", {"ob"}, {0, 0}, {1, 0}, -1},
        {"past a material field", {"omo"}, {0, 0}, {2, 0}, -1},
        {"into an unbuilt room's entrance", {"oeu"}, {0, 0}, {1, 0}, 2},
        {"into an unbuilt room beyond its entrance", {"oeu"}, {0, 0}, {2, 0}, -1},
        {"out of an unbuilt room's inner cell", {"ou"}, {1, 0}, {0, 0}, 2},
        {"between cells that are not connected", {"o.o"}, {0, 0}, {2, 0}, -1},
        {"to a position without a cell", {"oo"}, {0, 0}, {2, 0}, -1},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.what);
        Grid* grid = gridFrom(c.picture);
        Pathfinder pathfinder(*grid, clock_);
        Cell* from = grid->get(c.from.x, c.from.y);
        Cell* to = grid->get(c.to.x, c.to.y);
        if (to == nullptr) to = looseCell(c.to.x, c.to.y);
        EXPECT_EQ(pathfinder.measure(*from, *to), c.length);
        const std::optional<Route> route = pathfinder.pathfind(*from, *to);
        EXPECT_EQ(route.has_value(), c.length > 0);
        if (route) {
            EXPECT_EQ(static_cast<double>(route->size()), c.length);
        }
    }
}

TEST_F(PathfinderTest, StartWithoutACellReachesOnlyItself) {
    Grid* grid = gridFrom({"ooo"});
    Pathfinder pathfinder(*grid, clock_);
    Cell* outside = looseCell(-1, 0);  // beside the corridor, and linked towards it
    outside->links[Cell::E] = true;
    EXPECT_EQ(pathfinder.measure(*outside, *outside), 1);
    EXPECT_EQ(pathfinder.pathfind(*outside, *outside), (Route{{-1, 0}}));
    EXPECT_EQ(pathfinder.measure(*outside, at(*grid, 0, 0)), -1);
    EXPECT_FALSE(pathfinder.pathfind(*outside, at(*grid, 0, 0)));
}

TEST_F(PathfinderTest, StepsFollowOnlyTheSourceCellsLink) {
    // A passage opened on one side only leads one way.
    Grid* grid = gridFrom({"oo", "o."});
    Cell& corner = at(*grid, 0, 0);
    Cell& east = at(*grid, 1, 0);
    Cell& south = at(*grid, 0, 1);
    east.links[Cell::W] = false;
    south.links[Cell::N] = false;
    Pathfinder pathfinder(*grid, clock_);

    EXPECT_EQ(pathfinder.pathfind(corner, east), (Route{{0, 0}, {1, 0}}));
    EXPECT_FALSE(pathfinder.pathfind(east, corner));
    EXPECT_EQ(pathfinder.pathfind(corner, south), (Route{{0, 0}, {0, 1}}));
    EXPECT_FALSE(pathfinder.pathfind(south, corner));

    // Different x: one cache key for both directions, so the length measured one way is returned
    // the other way while it is fresh. Same x: one key per direction.
    EXPECT_EQ(pathfinder.measure(corner, east), 2);
    EXPECT_EQ(pathfinder.measure(east, corner), 2);
    EXPECT_EQ(pathfinder.measure(corner, south), 2);
    EXPECT_EQ(pathfinder.measure(south, corner), -1);
    clock_.now += 30000;
    EXPECT_EQ(pathfinder.measure(east, corner), -1);
}

struct RouteCase {
    std::vector<std::string> picture;
    PathStep from;
    PathStep to;
    Route route;
};

TEST_F(PathfinderTest, EqualRoutesFollowTheExpansionOrder) {
    // Neighbours are opened east, west, south, north, and among open nodes of equal cost the one
    // opened last goes first.
    const std::vector<std::string> square = {"ooo", "ooo", "ooo"};
    const std::vector<std::string> ring = {"ooo", "o.o", "ooo"};
    const std::vector<std::string> tallRing = {"ooo", "o.o", "o.o", "ooo"};
    const std::vector<RouteCase> cases = {
        {square, {0, 0}, {1, 1}, {{0, 0}, {0, 1}, {1, 1}}},
        {square, {0, 0}, {2, 2}, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {square, {2, 2}, {0, 0}, {{2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}},
        {square, {0, 2}, {2, 0}, {{0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}},
        {square, {1, 1}, {1, 1}, {{1, 1}}},
        {ring, {0, 1}, {2, 1}, {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}}},
        {ring, {1, 0}, {1, 2}, {{1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}}},
        {tallRing, {1, 0}, {1, 3}, {{1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {1, 3}}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " to " + std::to_string(c.to.x) + "," +
                     std::to_string(c.to.y));
        Grid* grid = gridFrom(c.picture);
        Pathfinder pathfinder(*grid, clock_);
        oracle::PlainPathfinder plain(*grid, clock_);
        const Cell& from = at(*grid, c.from.x, c.from.y);
        const Cell& to = at(*grid, c.to.x, c.to.y);
        EXPECT_EQ(pathfinder.pathfind(from, to), c.route);
        EXPECT_EQ(plain.pathfind(from, to), c.route);
    }
}

// Once the target's distance table is kept (the crew measured to it), a route that is the only
// shortest one is read from the table, and it is the literal search's route; where several are
// as short (ties), or one-way links make the table's steps no steps back, the search still runs.
TEST_F(PathfinderTest, RoutesFromAKeptTableAreTheSearchsRoutes) {
    struct TableRouteCase {
        const char* what;
        std::vector<std::string> picture;
        PathStep from;
        PathStep to;
        bool fromTable;
    };
    const std::vector<TableRouteCase> cases = {
        {"a corridor", {"oooooo"}, {0, 0}, {5, 0}, true},
        {"around a corner", {"ooo.", "..o.", "..oo"}, {0, 0}, {3, 2}, true},
        {"a ring: two ways as short", {"ooo", "o.o", "ooo"}, {0, 1}, {2, 1}, false},
        {"a ring: one way shorter", {"ooo", "o.o", "o.o", "ooo"}, {0, 0}, {2, 1}, true},
        {"an open square: many ways", {"ooo", "ooo", "ooo"}, {0, 0}, {2, 2}, false},
        {"a square, straight along its edge", {"ooo", "ooo", "ooo"}, {0, 0}, {2, 0}, true},
        {"into an unbuilt room", {"oooo", "...e"}, {0, 0}, {3, 1}, true},
        {"out of an unbuilt room", {"ooooo", "ue..."}, {0, 1}, {4, 0}, false},
        {"a dead end beside the way", {"ooooo", ".o..."}, {1, 1}, {4, 0}, true},
    };
    for (const TableRouteCase& c : cases) {
        SCOPED_TRACE(c.what);
        Grid* grid = gridFrom(c.picture);
        Pathfinder pathfinder(*grid, clock_);
        oracle::PlainPathfinder plain(*grid, clock_);
        const Cell& from = at(*grid, c.from.x, c.from.y);
        const Cell& to = at(*grid, c.to.x, c.to.y);
        const std::optional<Route> expected = plain.pathfind(from, to);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(pathfinder.pathfind(from, to), expected) << "before any table";
        EXPECT_EQ(pathfinder.work().tableRoutes, 0u);
        pathfinder.measure(at(*grid, 0, 0), to);  // keeps the target's table
        EXPECT_EQ(pathfinder.pathfind(from, to), expected);
        EXPECT_EQ(pathfinder.work().tableRoutes, c.fromTable ? 1u : 0u);
        EXPECT_EQ(pathfinder.work().aStarRuns, c.fromTable ? 1u : 2u);
    }
}

TEST_F(PathfinderTest, PlainOpenListTakesEqualCostsNewestFirst) {
    std::vector<oracle::Node> nodes;
    for (const int cost : {5, 3, 5, 7, 3}) {
        nodes.emplace_back(static_cast<int>(nodes.size()), 0);
        nodes.back().FCost = cost;
    }
    std::vector<oracle::Node*> open;
    for (oracle::Node& node : nodes) oracle::addSorted(open, &node);
    std::vector<int> order;  // by x, the order of insertion
    for (auto it = open.rbegin(); it != open.rend(); ++it) order.push_back((*it)->x);
    EXPECT_EQ(order, (std::vector<int>{4, 1, 2, 0, 3}));
}

TEST_F(PathfinderTest, APairMeasuredBothWaysSharesOneEntryUnlessItsXIsEqual) {
    Grid* grid = gridFrom({"ooo", "ooo"});
    Pathfinder pathfinder(*grid, clock_);
    pathfinder.measure(at(*grid, 2, 1), at(*grid, 0, 0));
    pathfinder.measure(at(*grid, 0, 0), at(*grid, 2, 1));
    EXPECT_EQ(pathfinder.cacheSize(), 1) << "the smaller x goes first either way";
    pathfinder.measure(at(*grid, 1, 0), at(*grid, 1, 1));
    pathfinder.measure(at(*grid, 1, 1), at(*grid, 1, 0));
    EXPECT_EQ(pathfinder.cacheSize(), 3) << "on equal x the order of the call decides";
}

TEST_F(PathfinderTest, CachedLengthsOutliveTheRouteForThirtySeconds) {
    Grid* grid = gridFrom({"ooo"});
    Pathfinder pathfinder(*grid, clock_);
    Cell& first = at(*grid, 0, 0);
    Cell& middle = at(*grid, 1, 0);
    Cell& last = at(*grid, 2, 0);
    clock_.now = 5000;
    EXPECT_EQ(pathfinder.measure(first, last), 3);

    middle.links[Cell::E] = false;
    last.links[Cell::W] = false;
    pathfinder.topologyChanged();

    clock_.now = 5000 + 29999;
    EXPECT_EQ(pathfinder.measure(first, last), 3);
    EXPECT_FALSE(pathfinder.pathfind(first, last));  // routes are never cached
    EXPECT_EQ(pathfinder.measure(first, middle), 2);
    clock_.now = 5000 + 30000;
    EXPECT_EQ(pathfinder.measure(first, last), -1);
    EXPECT_EQ(pathfinder.cacheSize(), 2);  // the stale entry was replaced, not added
}

TEST_F(PathfinderTest, MaxDistanceIsTheLongestLengthMeasured) {
    Grid* grid = gridFrom({"oooooo", "......", "oo...."});
    Pathfinder pathfinder(*grid, clock_);
    EXPECT_EQ(pathfinder.maxDistance, 1.0);
    pathfinder.measure(at(*grid, 0, 0), at(*grid, 4, 0));
    EXPECT_EQ(pathfinder.maxDistance, 5.0);
    pathfinder.measure(at(*grid, 0, 0), at(*grid, 2, 0));
    pathfinder.measure(at(*grid, 0, 0), at(*grid, 1, 2));
    EXPECT_EQ(pathfinder.maxDistance, 5.0);
    pathfinder.measure(at(*grid, 5, 0), at(*grid, 0, 0));
    EXPECT_EQ(pathfinder.maxDistance, 6.0);
}

TEST_F(PathfinderTest, LargeCachePurgesStaleEntriesAtMostEveryTenSeconds) {
    Grid* grid = gridFrom({std::string(400, 'o')});
    Pathfinder pathfinder(*grid, clock_);
    Cell& origin = at(*grid, 0, 0);
    const auto measureTo = [&](int from, int to) {
        for (int x = from; x <= to; ++x) pathfinder.measure(origin, at(*grid, x, 0));
    };

    measureTo(200, 299);  // at 0 ms: lengths 201 to 300
    clock_.now = 20000;
    measureTo(1, 156);  // lengths 2 to 157: 256 entries, not yet more
    EXPECT_EQ(pathfinder.cacheSize(), 256);
    EXPECT_EQ(countLog("purging distance cache"), 0);

    clock_.now = 30001;
    measureTo(157, 157);  // the 257th entry: the first 100 are now more than 30 s old
    EXPECT_EQ(countLog("purging distance cache"), 1);
    EXPECT_EQ(countLog("removed 100 stale entries"), 1);
    EXPECT_EQ(pathfinder.cacheSize(), 157);
    EXPECT_EQ(pathfinder.maxDistance, 158.0);  // the longest kept, not the longest ever

    clock_.now = 40001;  // exactly 10 s after the purge: too soon
    measureTo(158, 258);
    EXPECT_EQ(pathfinder.cacheSize(), 258);
    EXPECT_EQ(countLog("purging distance cache"), 1);
    clock_.now = 50002;  // the entries of 20000 ms are now stale
    measureTo(259, 259);
    EXPECT_EQ(countLog("purging distance cache"), 2);
    EXPECT_EQ(countLog("removed 156 stale entries"), 1);
    EXPECT_EQ(pathfinder.cacheSize(), 103);
}

TEST_F(PathfinderTest, PurgedEntriesAreFreedAFewPerLookUpAndCountInTheMemoryBudget) {
    Grid* grid = gridFrom({std::string(400, 'o')});
    Pathfinder pathfinder(*grid, clock_);
    Cell& origin = at(*grid, 0, 0);
    for (int x = 1; x <= 300; ++x) pathfinder.measure(origin, at(*grid, x, 0));
    const std::size_t fullCache = pathfinder.cacheBytes();
    EXPECT_GE(pathfinder.keptBytes(), fullCache + 400 * sizeof(std::uint16_t));  // and one table

    clock_.now = 30001;
    pathfinder.measure(origin, at(*grid, 301, 0));  // the purge drops the 300 old entries at once...
    EXPECT_EQ(countLog("removed 300 stale entries"), 1);
    EXPECT_EQ(pathfinder.cacheSize(), 1);
    EXPECT_EQ(pathfinder.maxDistance, 302.0);
    EXPECT_GE(pathfinder.heldEntries(), 299);  // ...but frees them later, a few per look-up
    int before = pathfinder.heldEntries();
    for (int lookUps = 0; lookUps < 150; ++lookUps) {
        pathfinder.measure(origin, at(*grid, 301, 0));  // a fresh hit
        ASSERT_LT(pathfinder.heldEntries(), before) << "look-up " << lookUps;
        before = pathfinder.heldEntries();
    }
    EXPECT_EQ(pathfinder.heldEntries(), 1);
    EXPECT_EQ(pathfinder.cacheSize(), 1);
    EXPECT_EQ(pathfinder.cacheBytes(), fullCache) << "freed places are taken by later entries";

    // An entry freed after the purge comes back as a new one, with its length.
    EXPECT_EQ(pathfinder.measure(origin, at(*grid, 5, 0)), 6);
    EXPECT_EQ(pathfinder.cacheSize(), 2);
}

TEST_F(PathfinderTest, PurgeKeepingNoRouteLeavesMaxDistanceAtOne) {
    // Distance scores are divided by maxDistance, so it never drops to 0.
    Grid* grid = gridFrom({"oooo.o"});
    Pathfinder pathfinder(*grid, clock_);
    pathfinder.measure(at(*grid, 0, 0), at(*grid, 3, 0));
    clock_.now = 20000;
    EXPECT_EQ(pathfinder.measure(at(*grid, 0, 0), at(*grid, 5, 0)), -1);
    clock_.now = 40000;
    pathfinder.purge();
    EXPECT_EQ(pathfinder.cacheSize(), 1);
    EXPECT_EQ(pathfinder.maxDistance, 1.0);
}

// A far cell would size the walk graph over its whole bounding box (gigabytes at 20000 cells out):
// beyond the graph's cap the grid has no routes instead. A station within reach still has them.
TEST_F(PathfinderTest, CellsSpreadBeyondTheWalkGraphsCapHaveNoRoutes) {
    struct FarCase {
        const char* what;
        CellPos far;
        bool routes;
    };
    const FarCase cases[] = {
        {"twenty thousand cells out", {20000, 20000}, false},
        {"a thousand million cells out", {1000000000, 0}, false},
        {"at the largest position", {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}, false},
        {"at the edge of the reach", {Grid::kReach, -Grid::kReach}, true},
    };
    for (const FarCase& c : cases) {
        SCOPED_TRACE(c.what);
        logLines_.clear();
        Grid* grid = gridFrom({"ooo"});
        grid->set(-Grid::kReach, Grid::kReach, WorldArena::make<Cell>(CellType::floor));
        grid->set(c.far.x, c.far.y, WorldArena::make<Cell>(CellType::floor));
        Pathfinder pathfinder(*grid, clock_);
        EXPECT_EQ(pathfinder.measure(at(*grid, 0, 0), at(*grid, 2, 0)), c.routes ? 3 : -1);
        EXPECT_EQ(pathfinder.pathfind(at(*grid, 0, 0), at(*grid, 2, 0)).has_value(), c.routes);
        EXPECT_EQ(countLog("No routes"), c.routes ? 0 : 1);
        // A position far outside the box is no slot, without overflowing on the way.
        EXPECT_EQ(pathfinder.measure(at(*grid, 0, 0), *looseCell(std::numeric_limits<int>::max(), 0)), -1);
        EXPECT_EQ(pathfinder.measure(at(*grid, 0, 0), *looseCell(0, std::numeric_limits<int>::min())), -1);
    }
}

TEST_F(PathfinderTest, GridChangesReachSearchesWithoutNotice) {
    // Cells set or removed count as a new shape by themselves.
    Grid* grid = gridFrom({"ooooo"});
    Pathfinder pathfinder(*grid, clock_);
    Cell& first = at(*grid, 0, 0);
    Cell& last = at(*grid, 4, 0);
    ASSERT_EQ(pathfinder.measure(first, last), 5);
    grid->set(2, 0, nullptr);
    EXPECT_FALSE(pathfinder.pathfind(first, last));
    clock_.now = 30000;
    EXPECT_EQ(pathfinder.measure(first, last), -1);

    // A new cell in the gap, its links opened afterwards and announced.
    Cell* bridge = WorldArena::make<Cell>(CellType::floor);
    bridge->constructed = true;
    grid->set(2, 0, bridge, true);
    EXPECT_FALSE(pathfinder.pathfind(first, last));
    bridge->links = {false, true, false, true};
    pathfinder.topologyChanged();
    EXPECT_EQ(pathfinder.pathfind(first, last), (Route{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
}

TEST_F(PathfinderTest, LatestCellAtAPositionDecides) {
    Grid* grid = gridFrom({"ooo"});
    Cell* field = WorldArena::make<Cell>(CellType::resourceMaterial);
    field->constructed = true;
    grid->set(1, 0, field);  // appended: it stands on top
    Pathfinder pathfinder(*grid, clock_);
    EXPECT_FALSE(pathfinder.pathfind(at(*grid, 0, 0), at(*grid, 2, 0)));

    Cell* corridor = WorldArena::make<Cell>(CellType::floor);
    corridor->constructed = true;
    corridor->links = {false, true, false, true};
    grid->set(1, 0, corridor, true);  // in front: the field still stands on top
    EXPECT_FALSE(pathfinder.pathfind(at(*grid, 0, 0), at(*grid, 2, 0)));
    grid->set(1, 0, nullptr);  // takes the field away
    EXPECT_TRUE(pathfinder.pathfind(at(*grid, 0, 0), at(*grid, 2, 0)));
}

// Core at (-3,-1) with corridors (-2..2,-1) east of it; only the corridor cell touching the core
// is owned, so a room placed south of it takes its entrance there.
const std::vector<std::string> kCorridorLevel = {
    "C#####",
};

TEST_F(PathfinderTest, StationChangesReachRoutesAndFreshLengths) {
    Station* station = stationFrom(kCorridorLevel);
    station->setClock(&clock_);
    ASSERT_NE(station->pathfinder, nullptr);
    Pathfinder& pathfinder = *station->pathfinder;
    Room* reactor = place(*station, CellType::reactor, {{-2, 0}, {-1, 0}});
    ASSERT_EQ(reactor->entrance, station->get(-2, 0));
    Cell& far = cellAt(*station, 2, -1);
    Cell& inner = cellAt(*station, -1, 0);

    EXPECT_EQ(pathfinder.measure(far, *reactor->entrance), 6);
    EXPECT_EQ(pathfinder.measure(far, inner), -1);
    EXPECT_FALSE(pathfinder.pathfind(far, inner));

    reactor->completeConstruction();
    EXPECT_EQ(pathfinder.pathfind(far, inner),
              (Route{{2, -1}, {1, -1}, {0, -1}, {-1, -1}, {-2, -1}, {-2, 0}, {-1, 0}}));
    EXPECT_EQ(pathfinder.measure(far, inner), -1);  // still the cached length
    clock_.now = 30000;
    EXPECT_EQ(pathfinder.measure(far, inner), 7);

    ASSERT_TRUE(station->remove(reactor));
    EXPECT_FALSE(pathfinder.pathfind(far, inner));
    clock_.now = 60000;
    EXPECT_EQ(pathfinder.measure(far, inner), -1);
    EXPECT_EQ(pathfinder.measure(far, cellAt(*station, -2, -1)), 5);
}

TEST_F(PathfinderTest, StationGetsANewPathfinderWhenClearedOrLoaded) {
    Station* station = stationFrom(kCorridorLevel);
    Pathfinder* first = station->pathfinder;
    first->measure(cellAt(*station, 2, -1), cellAt(*station, -2, -1));
    ASSERT_EQ(first->cacheSize(), 1);

    Station* loaded = Station::loadFromTable(station->saveToTable());
    ASSERT_NE(loaded->pathfinder, nullptr);
    EXPECT_EQ(loaded->pathfinder->cacheSize(), 0);
    EXPECT_EQ(loaded->pathfinder->measure(cellAt(*loaded, 2, -1), cellAt(*loaded, -2, -1)), 5);

    station->clear();
    ASSERT_NE(station->pathfinder, nullptr);
    EXPECT_NE(station->pathfinder, first);
    EXPECT_EQ(station->pathfinder->cacheSize(), 0);
    EXPECT_EQ(station->pathfinder->maxDistance, 1.0);
}

// However the station came by its path finder, the cache ages on the clock the station was given:
// handed to the one it has, to the one a clear makes, and to a loaded station by the build manager
// that takes it.
TEST_F(PathfinderTest, AStationsPathFinderAgesOnTheStationsClock) {
    pftest::ManualTestClock gameClock;
    BuildManager build(effects_, &gameClock);
    const struct {
        const char* how;
        std::function<Station*()> make;
    } cases[] = {
        {"given the clock after it was made",
         [&] {
             Station* station = stationFrom(kCorridorLevel);
             station->setClock(&gameClock);
             return station;
         }},
        {"cleared and made again",
         [&] {
             Station* station = stationFrom(kCorridorLevel);
             station->setClock(&gameClock);
             station->clear();
             GridManager::createStation(*station, "fixture");
             return station;
         }},
        {"loaded and taken by the build manager",
         [&] {
             Station* loaded = Station::loadFromTable(stationFrom(kCorridorLevel)->saveToTable());
             build.reset(loaded);
             return loaded;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        gameClock.now = 1000;
        Station* station = c.make();
        Cell& far = cellAt(*station, 2, -1);
        Cell& near = cellAt(*station, -2, -1);
        ASSERT_EQ(station->pathfinder->measure(far, near), 5);
        station->set(0, -1, nullptr);
        gameClock.now = 30999;
        EXPECT_EQ(station->pathfinder->measure(far, near), 5) << "still the cached length";
        gameClock.now = 31000;
        EXPECT_EQ(station->pathfinder->measure(far, near), -1) << "measured again";
    }
}

// Random grids and random changes: every answer of the real path finder must equal the plain one's.
// With `twoWay`, links are always set on both cells of a pair, as the station keeps them, so the
// parts of the walk graph and the tables of either end are used.
class PathfinderCrossCheck : public PathfinderTest, public ::testing::WithParamInterface<bool> {
protected:
    bool twoWay() const { return GetParam(); }

    // The link of the neighbour across each side follows the cell's own.
    static void mirrorLinks(Grid& grid, Cell& cell) {
        for (const Direction d : kDirections) {
            const CellPos next = d.from(cell.getPosition());
            if (Cell* other = grid.get(next.x, next.y)) {
                other->links[d.opposite()] = cell.links[d];
            } else {
                cell.links[d] = false;
            }
        }
    }

    Cell* randomCell(pf::Random& random, int size) {
        const int roll = random.below(20);
        Cell* cell = WorldArena::make<Cell>(roll == 0 ? CellType::resourceMaterial : CellType::floor);
        cell->constructed = random.below(10) < 8;
        cell->isEntrance = random.below(10) < 2;
        cell->walkable = random.below(20) < 19;
        for (bool& link : cell->links) link = random.below(10) < 9;
        cell->x = random.below(size);
        cell->y = random.below(size);
        return cell;
    }

    // Some cell of the grid, or now and then a position that may hold none.
    const Cell& somewhere(pf::Random& random, const Grid& grid, int size) {
        if (grid.numCells() == 0 || random.below(10) == 0)
            return *looseCell(random.below(size + 2) - 1, random.below(size + 2) - 1);
        return *grid.cellsOrdered()[static_cast<std::size_t>(random.below(grid.numCells()))];
    }

    void changeSomething(pf::Random& random, Grid& grid, Pathfinder& pathfinder, int size) {
        const int what = random.below(8);
        if (what == 0 && grid.numCells() > 0) {
            const Cell& gone = *grid.cellsOrdered()[static_cast<std::size_t>(random.below(grid.numCells()))];
            grid.set(gone.x, gone.y, nullptr);
            return;
        }
        if (what == 1) {
            Cell* cell = randomCell(random, size);
            grid.set(cell->x, cell->y, cell, random.below(2) == 0);
            if (twoWay()) mirrorLinks(grid, *grid.get(cell->x, cell->y));
            pathfinder.topologyChanged();
            return;
        }
        if (grid.numCells() == 0) return;
        Cell& cell = *grid.cellsOrdered()[static_cast<std::size_t>(random.below(grid.numCells()))];
        switch (what) {
            case 2: cell.walkable = !cell.walkable; break;
            case 3: cell.constructed = !cell.constructed; break;
            case 4: cell.isEntrance = !cell.isEntrance; break;
            case 5: cell.type = cell.type == CellType::floor ? CellType::resourceMaterial : CellType::floor; break;
            default:
                cell.links[static_cast<std::size_t>(random.below(4))] ^= true;
                if (twoWay()) mirrorLinks(grid, cell);
                break;
        }
        pathfinder.topologyChanged();
    }
};

TEST_P(PathfinderCrossCheck, RoutesAndLengthsMatchThePlainSearch) {
    int routesFound = 0;
    int lengthsFound = 0;
    int purges = 0;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        pf::Random random(static_cast<std::uint64_t>(1000 + trial));
        const int size = 4 + random.below(9);
        Grid* grid = WorldArena::make<Grid>();
        for (int i = 0, cells = size * size; i < cells; ++i) {
            Cell* cell = randomCell(random, size);
            grid->set(cell->x, cell->y, cell, random.below(5) == 0);
        }
        if (twoWay()) {
            for (Cell* cell : grid->cellsOrdered()) mirrorLinks(*grid, *grid->get(cell->x, cell->y));
        }
        clock_.now = 0;
        Pathfinder pathfinder(*grid, clock_);
        oracle::PlainPathfinder plain(*grid, clock_);
        const int purgesBefore = countLog("purging distance cache");

        for (int step = 0; step < 1000; ++step) {
            const int action = random.below(20);
            const Cell& a = somewhere(random, *grid, size);
            const Cell& b = somewhere(random, *grid, size);
            if (action < 8) {
                const auto expected = plain.pathfind(a, b);
                ASSERT_EQ(pathfinder.pathfind(a, b), expected) << a.toString() << " to " << b.toString();
                if (expected && expected->size() > 1) ++routesFound;
            } else if (action < 17) {
                const double expected = plain.measure(a, b);
                ASSERT_EQ(pathfinder.measure(a, b), expected) << a.toString() << " to " << b.toString();
                ASSERT_EQ(pathfinder.maxDistance, plain.maxDistance);
                ASSERT_EQ(pathfinder.cacheSize(), plain.cacheSize);
                if (expected > 1) ++lengthsFound;
            } else if (action < 19) {
                changeSomething(random, *grid, pathfinder, size);
            } else {
                clock_.now += static_cast<std::uint64_t>(random.below(12000));
            }
        }
        purges += countLog("purging distance cache") - purgesBefore;
    }
    // The check means something only if routes were found and the cache was swept.
    EXPECT_GT(routesFound, 1000);
    EXPECT_GT(lengthsFound, 1000);
    EXPECT_GT(purges, 0);
}

INSTANTIATE_TEST_SUITE_P(Links, PathfinderCrossCheck, ::testing::Values(false, true),
                         [](const auto& linkKind) { return linkKind.param ? "BothWays" : "AnyWay"; });

// A search for a route that does not exist is answered from the parts of the walk graph that hang
// together, without flooding the station, also from inside an unbuilt room.
TEST_F(PathfinderTest, NoRouteBetweenSeparatePartsIsKnownWithoutASearch) {
    Grid* grid = gridFrom({
        "ooo.ooo",
        "ooo.ooo",
        "ueo.ooo",
    });
    Pathfinder pathfinder(*grid, clock_);
    const auto searches = [&] { return pathfinder.work().aStarRuns; };
    Cell& inside = *grid->get(0, 2);
    EXPECT_EQ(pathfinder.pathfind(*grid->get(0, 0), *grid->get(6, 0)), std::nullopt);
    EXPECT_EQ(pathfinder.pathfind(inside, *grid->get(4, 2)), std::nullopt);
    EXPECT_EQ(pathfinder.measure(*grid->get(2, 1), *grid->get(5, 1)), -1);
    EXPECT_EQ(searches(), 0u);
    EXPECT_EQ(pathfinder.work().breadthFirst, 0u);
    ASSERT_TRUE(pathfinder.pathfind(inside, *grid->get(2, 0)).has_value()) << "out of the room: its own part";
    EXPECT_EQ(searches(), 1u);
}

// A square of built floor, every cell linked to its neighbours: large enough to fill the budget.
Grid* openSquare(int side) {
    Grid* grid = WorldArena::make<Grid>();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            Cell* cell = WorldArena::make<Cell>(CellType::floor);
            cell->constructed = true;
            cell->links = {y > 0, x < side - 1, y<side - 1, x> 0};
            grid->set(x, y, cell);
        }
    }
    return grid;
}

// The distance tables kept for one shape of the station stay within their memory budget, and the
// lengths read from them stay right as older tables make way.
TEST_F(PathfinderTest, KeptDistanceTablesStayWithinTheirBudget) {
    constexpr int kSide = 220;
    Grid* grid = openSquare(kSide);
    Pathfinder pathfinder(*grid, clock_);
    for (int k = 0; k < 60; ++k) {
        const Cell& from = *grid->get(k, (k * 7) % kSide);
        const Cell& to = *grid->get(kSide - 1 - k, (k * 13) % kSide);
        EXPECT_EQ(pathfinder.measure(from, to), std::abs(from.x - to.x) + std::abs(from.y - to.y) + 1) << k;
    }
    EXPECT_GT(pathfinder.work().breadthFirst, 50u);
    EXPECT_LE(pathfinder.keptBytes(), Pathfinder::kMaxKeptBytes);
    EXPECT_GT(pathfinder.keptBytes(), Pathfinder::kMaxKeptBytes / 2);
}

// Many minions scoring one room: the room's own table answers them all, and the lengths are those
// of their own routes (equal both ways between enterable cells).
TEST_F(PathfinderTest, LookUpsSharingTheirTargetShareOneTable) {
    Grid* grid = gridFrom({
        "ooooooooo",
        "o.o.o.o.o",
        "ooooooooo",
    });
    Pathfinder pathfinder(*grid, clock_);
    const Cell& room = *grid->get(8, 2);
    for (int x = 0; x < 9; x += 2) {
        const Cell& from = *grid->get(x, 0);
        EXPECT_EQ(pathfinder.measure(from, room), 8 - x + 2 + 1) << x;
    }
    EXPECT_EQ(pathfinder.work().breadthFirst, 1u);
}

// One minion scoring every room asks from its own cell to each entrance in a row: the first miss
// makes that room's table, the second the minion's own, which answers the rest of its plan.
TEST_F(PathfinderTest, LookUpsFromOneOriginInARowShareItsTable) {
    Grid* grid = gridFrom({
        "ooooooooooo",
        "o.o.o.o.o.o",
    });
    Pathfinder pathfinder(*grid, clock_);
    const Cell& minion = *grid->get(5, 0);
    for (int x = 0; x < 11; x += 2) {
        EXPECT_EQ(pathfinder.measure(minion, *grid->get(x, 1)), std::abs(x - 5) + 2) << x;
    }
    EXPECT_EQ(pathfinder.work().breadthFirst, 2u);
}

// The tables that go when the budget is full are the ones read least recently: a room the crew
// keeps measuring to keeps its table however many others come and go.
TEST_F(PathfinderTest, TheTableReadLeastRecentlyMakesWayFirst) {
    constexpr int kSide = 220;  // about 97 kB a table: some forty fit in the budget
    Grid* grid = openSquare(kSide);
    Pathfinder pathfinder(*grid, clock_);
    const Cell& busyRoom = *grid->get(0, 0);
    for (int k = 1; k <= 120; ++k) {
        const Cell& minion = *grid->get(k, k);
        const Cell& otherRoom = *grid->get(kSide - 1, k);
        ASSERT_EQ(pathfinder.measure(minion, busyRoom), 2 * k + 1) << k;
        ASSERT_EQ(pathfinder.measure(minion, otherRoom), kSide - 1 - k + 1) << k;
    }
    // One table for the busy room, one per other room.
    EXPECT_EQ(pathfinder.work().breadthFirst, 121u);
    EXPECT_LE(pathfinder.keptBytes(), Pathfinder::kMaxKeptBytes);
}

// The distance cache holds at most kMaxCacheEntries pairs: past that the pair written longest ago
// goes, young or not, and is measured afresh when asked for again; the counts stay right.
TEST_F(PathfinderTest, TheDistanceCacheIsCappedOldestFirst) {
    Grid* grid = gridFrom({std::string(200, 'o'), std::string(200, 'o')});
    Pathfinder pathfinder(*grid, clock_);
    const int cap = Pathfinder::kMaxCacheEntries;
    // Pair k: a cell of the top row and one of the bottom row.
    const auto measure = [&](int k) { return pathfinder.measure(at(*grid, k % 200, 0), at(*grid, k / 200 % 200, 1)); };
    const auto length = [](int k) { return std::abs(k % 200 - k / 200 % 200) + 2; };
    for (int k = 0; k < cap; ++k) ASSERT_EQ(measure(k), length(k));
    EXPECT_EQ(pathfinder.cacheSize(), cap);
    const std::size_t fullBytes = pathfinder.cacheBytes();
    EXPECT_LE(fullBytes, std::size_t{1} << 20);

    // Cut the rungs under pairs 0 and 1005: their cached lengths are now stale, as allowed.
    for (const int x : {0, 5}) {
        at(*grid, x, 0).links[Cell::S] = false;
        at(*grid, x, 1).links[Cell::N] = false;
    }
    pathfinder.topologyChanged();
    EXPECT_EQ(measure(0), 2) << "still cached";
    for (int k = cap; k < cap + 100; ++k) ASSERT_EQ(measure(k), length(k));
    EXPECT_EQ(pathfinder.cacheSize(), cap);
    EXPECT_EQ(pathfinder.heldEntries(), cap);
    EXPECT_EQ(pathfinder.cacheBytes(), fullBytes);
    EXPECT_EQ(measure(0), 4) << "pairs 0 to 99 went: measured afresh";
    EXPECT_EQ(measure(1005), 2) << "a later pair is still held";

    // Thirty seconds on, a purge keeps nothing and the count follows.
    clock_.now = 40000;
    pathfinder.purge();
    EXPECT_EQ(pathfinder.cacheSize(), 0);
    EXPECT_EQ(pathfinder.maxDistance, 1.0);
}

}  // namespace
}  // namespace bh

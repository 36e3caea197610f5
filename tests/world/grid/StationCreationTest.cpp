/*
 * Checks how GridManager::createStation turns a level image into a Station. Each exactly matching
 * pixel colour becomes a cell, at coordinates centred on the image. The core room adopts the cells
 * touching it, monoliths take their neighbours, and the start crew and stock are queued on the
 * core's doorstep. A missing, coreless, empty or oversized image throws LevelError. Levels come
 * either as text rows through stationFrom and addLevel, or as raw bitmaps through
 * LevelData::setLoader. The cells are then checked for type, ownership (the enemy flag), links,
 * possible doors and order.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/WorldArena.h"
#include "support/StationModelTestSupport.h"
#include "world/actors/SpawnItem.h"
#include "world/actors/Spawner.h"
#include "world/grid/Core.h"
#include "world/grid/Grid.h"
#include "world/grid/GridManager.h"
#include "world/grid/LevelData.h"
#include "world/grid/LevelError.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

using Sides = std::array<bool, 4>;

class StationCreationTest : public StationModelTest {};

TEST_F(StationCreationTest, PixelsMapToCellsAroundTheImageCentre) {
    // For a 5 × 3 image, pixel (px, py) becomes cell (floor(px − 2.5), floor(py − 1.5)). So the
    // pixels span x −3 to 1 and y −2 to 0, and the two cells tested outside that range are absent.
    const Station* station = stationFrom({
        "Cxxxx",
        "xxxxx",
        "xxxxm",
    });
    EXPECT_EQ(station->numCells(), 15);
    EXPECT_EQ(cellAt(*station, -3, -2).type, CellType::core);
    EXPECT_EQ(cellAt(*station, 1, 0).type, CellType::resourceMaterial);
    for (int px = 0; px < 5; ++px) {
        for (int py = 0; py < 3; ++py) {
            EXPECT_NE(station->get(px - 3, py - 2), nullptr) << px << "," << py;  // floor(px - 2.5), floor(py - 1.5)
        }
    }
    EXPECT_EQ(station->get(2, 0), nullptr);
    EXPECT_EQ(station->get(-4, 0), nullptr);
}

// Here the cell is pixel − (4, 3). The core's pixels give (−1,−1), (0,−1) and (0,0), and the six
// cells sharing a side with any of them join the core room, making nine cells.
TEST_F(StationCreationTest, EverythingTouchingTheCoreIsLinkedOwnedAndAdopted) {
    Station* station = stationFrom({
        "........",
        "...x#...",
        "..mCC#..",
        "...#C...",
        "....##..",
        "........",
    });
    Core* core = station->core;
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(station->rooms.size(), 1u);
    EXPECT_EQ(station->rooms[0], core);

    // The six neighbours come first in the core room; the last adopted is the doorstep.
    const std::set<CellPos, bool (*)(const CellPos&, const CellPos&)> expected(
        {{-1, -2}, {-1, 0}, {-2, -1}, {0, -2}, {1, -1}, {0, 1}},
        [](const CellPos& a, const CellPos& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    ASSERT_EQ(core->numCells(), 9);
    for (std::size_t i = 0; i < 6; ++i) {
        const Cell* cell = core->cellsOrdered()[i];
        EXPECT_EQ(expected.count(cell->getPosition()), 1u) << cell->toString();
        EXPECT_EQ(station->get(cell->x, cell->y), cell);
        EXPECT_FALSE(cell->enemy) << cell->toString();
    }
    // Each adopted neighbour is put at the front, so the last one adopted ends up first and
    // becomes the doorstep.
    EXPECT_EQ(core->doorstep, core->cellsOrdered()[0]);
    EXPECT_EQ(core->entrance->type, CellType::core);

    // The core's cells open towards every neighbour and offer no door.
    EXPECT_EQ(cellAt(*station, -1, -1).links, (Sides{true, true, true, true}));
    EXPECT_EQ(cellAt(*station, 0, 0).links, (Sides{true, false, true, true}));
    EXPECT_EQ(cellAt(*station, 0, 0).potentialDoors, (Sides{}));
    EXPECT_TRUE(cellAt(*station, -2, -1).links[Cell::E]);  // the field cell
    EXPECT_TRUE(cellAt(*station, -1, -2).links[Cell::S]);  // the territory cell
    EXPECT_EQ(cellAt(*station, -1, -2).type, CellType::enemy);

    // A corridor one step from the core is owned; two steps away it is not, though linked.
    EXPECT_FALSE(cellAt(*station, 0, 1).enemy);
    // (1,1) touches only the corridor at (0,1), not the core, so it stays with the enemy.
    EXPECT_TRUE(cellAt(*station, 1, 1).enemy);
    EXPECT_TRUE(cellAt(*station, 1, 1).links[Cell::W]);
    EXPECT_TRUE(cellAt(*station, 0, 1).links[Cell::E]);
}

// Here the cell is pixel − (2, 2). The neighbours are met north, east, south and west, and each
// goes to the front, so the list reads west, south, east, north, then the core.
TEST_F(StationCreationTest, NeighboursAreAdoptedNorthEastSouthWestEachToTheFront) {
    Station* station = stationFrom({
        ".#.",
        "mCx",
        ".#.",
    });
    const Core* core = station->core;
    const std::vector<CellPos> order = {{-2, -1}, {-1, 0}, {0, -1}, {-1, -2}, {-1, -1}};  // W S E N, then the core
    ASSERT_EQ(core->numCells(), 5);
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(core->cellsOrdered()[i]->getPosition(), order[i]) << i;
    EXPECT_EQ(core->doorstep, &cellAt(*station, -2, -1));
}

// Every cell starts built and fully shown, apart from the core room's cells, whose spawn progress
// starts at 0.
TEST_F(StationCreationTest, EveryCellIsBuiltAndShownExceptTheCoreRoomWhichGrowsIn) {
    Station* station = stationFrom({
        ".....",
        ".mC#.",
        "..x..",
        "...#.",
    });
    for (const Cell* cell : station->cellsOrdered()) {
        EXPECT_TRUE(cell->constructed);
        const bool inCore = station->core->contains(cell);
        EXPECT_EQ(cell->spawnProgress, inCore ? 0.0 : 1.0) << cell->toString();
    }
    const Cell& field = cellAt(*station, -2, -1);
    EXPECT_NE(dynamic_cast<const ResourceCell*>(&field), nullptr);
    EXPECT_FALSE(field.enemy);
    EXPECT_TRUE(cellAt(*station, 0, 1).enemy);  // corridor not touching the core
    // The core is the single base room, and roomCount does not include it.
    EXPECT_EQ(station->baseRoomCount, 1);
    EXPECT_EQ(station->roomCount(), 0);
}

// Here the cell is pixel − (3, 2). (−1,−1) does not touch the core, yet it is owned. It links only
// east to (0,−1), and its three other sides stay possible doors. (0,0) links only north.
TEST_F(StationCreationTest, TerritoryCellsAreOwnedBlockingCellsLinkedAmongThemselves) {
    Station* station = stationFrom({
        "C....",
        "..xx.",
        "...x.",
    });
    const Cell& a = cellAt(*station, -1, -1);
    EXPECT_EQ(a.type, CellType::enemy);
    EXPECT_FALSE(a.enemy);
    EXPECT_EQ(a.links, (Sides{false, true, false, false}));
    EXPECT_EQ(a.potentialDoors, (Sides{true, false, true, true}));
    EXPECT_EQ(cellAt(*station, 0, 0).links, (Sides{true, false, false, false}));
}

// Here the cell is pixel − (4, 3). The first monolith pixel gives (−2,−1), and its eight
// surrounding cells join it, making nine. The second pixel of the same colour, at (0,1), makes no
// cell.
TEST_F(StationCreationTest, MonolithTakesItsNeighboursAsResearchCells) {
    Station* station = stationFrom({
        "........",
        ".###....",
        ".#0#....",
        ".###.C#.",
        "....0...",
        "........",
    });
    ASSERT_EQ(station->rooms.size(), 2u);
    auto* monolith = dynamic_cast<MonolithRoom*>(station->rooms[1]);
    ASSERT_NE(monolith, nullptr);
    EXPECT_EQ(monolith->upgrade, Upgrade::minionSpeed);
    EXPECT_EQ(station->baseRoomCount, 2);
    EXPECT_TRUE(monolith->constructed());
    EXPECT_EQ(station->get(0, 1), nullptr);  // the second pixel of the colour is ignored

    Cell& centre = cellAt(*station, -2, -1);
    EXPECT_EQ(monolith->entrance, &centre);
    // The doorstep is the cell directly east of the monolith centre.
    EXPECT_EQ(monolith->doorstep, &cellAt(*station, -1, -1));
    EXPECT_EQ(monolith->numCells(), 9);
    EXPECT_FALSE(centre.walkable);
    EXPECT_TRUE(centre.enemy);
    EXPECT_EQ(centre.links, (Sides{true, true, true, true}));
    EXPECT_FALSE(cellAt(*station, -3, -2).walkable);  // the last neighbour, north-west
    int walkable = 0;
    for (const Cell* cell : monolith->cellsOrdered()) {
        walkable += cell->walkable ? 1 : 0;
        EXPECT_EQ(station->getRoom(cell->x, cell->y), monolith);
    }
    // Of the nine cells, only the centre and the north-west neighbour are blocked, which leaves
    // seven to stand on.
    EXPECT_EQ(walkable, 7);
    // A diagonal neighbour links to the corridors beside it.
    EXPECT_EQ(cellAt(*station, -1, -2).links, (Sides{false, false, true, true}));
    // getTaskCell is drawn at random, so it is sampled 50 times to check that it never returns a
    // blocked cell.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(monolith->getTaskCell()->walkable);
}

// Here the cell is pixel − (3, 2). Pixels are scanned column by column, so the '7' in column 2 is
// found before those in columns 4 and 5, and only it becomes a monolith.
TEST_F(StationCreationTest, OnlyTheFirstPixelOfAMonolithColourInColumnOrderCounts) {
    Station* station = stationFrom({
        "....#.",
        ".C#.7.",
        "....#7",
        "..7...",
    });
    ASSERT_EQ(station->rooms.size(), 2u);
    const Room* monolith = station->rooms[1];
    EXPECT_EQ(monolith->entrance->getPosition(), (CellPos{-1, 1}));  // column 2, row 3
    EXPECT_EQ(static_cast<const MonolithRoom*>(monolith)->upgrade, Upgrade::instantCrew);
    EXPECT_EQ(station->get(1, -1), nullptr);
    EXPECT_EQ(station->get(2, 0), nullptr);
}

// Rooms after the core follow the upgrade order of the monolith colours, not their left-to-right
// place in the image. The middle monolith joins first.
TEST_F(StationCreationTest, MonolithsJoinInUpgradeColourOrder) {
    Station* station = stationFrom({
        "#7#.#0#.#3#.",
        "###.###.###.",
        "....C.......",
    });
    ASSERT_EQ(station->rooms.size(), 4u);
    EXPECT_EQ(static_cast<MonolithRoom*>(station->rooms[1])->upgrade, Upgrade::minionSpeed);
    EXPECT_EQ(static_cast<MonolithRoom*>(station->rooms[2])->upgrade, Upgrade::delaySpawn);
    EXPECT_EQ(static_cast<MonolithRoom*>(station->rooms[3])->upgrade, Upgrade::instantCrew);
    EXPECT_EQ(station->baseRoomCount, 4);
}

// Here the cell is pixel − (2, 1). The monolith at (1,0) has only a west neighbour, so there is no
// east cell for a doorstep. Neither of its two cells can be stood on, so both random picks come
// back empty.
TEST_F(StationCreationTest, AMonolithWithoutAnEastNeighbourHasNoDoorstepAndAloneHasNoWalkableCell) {
    Station* station = stationFrom({
        "C...",
        "..#2",
    });
    auto* monolith = dynamic_cast<MonolithRoom*>(station->rooms.at(1));
    ASSERT_NE(monolith, nullptr);
    EXPECT_EQ(monolith->doorstep, nullptr);
    EXPECT_EQ(monolith->numCells(), 2);
    // The monolith cell and its last (only) neighbour are both blocked: nowhere to stand.
    EXPECT_EQ(monolith->getRandomCell(), nullptr);
    EXPECT_EQ(monolith->getTaskCell(), nullptr);
}

// Here the cell is pixel − (2, 1). North is adopted before west, so west ends up in front. The
// queue holds 2 crew plus 10 material, 15 energy and 8 food, which makes 35 items.
TEST_F(StationCreationTest, StartCrewAndStockAreQueuedOnTheDoorstep) {
    Station* station = stationFrom({
        ".#.",
        "#C.",
    });
    const Cell* doorstep = station->core->doorstep;
    ASSERT_EQ(doorstep, &cellAt(*station, -2, 0));  // west is met after north
    const std::vector<SpawnItem*>& items = spawnQueueOf(*station).queue;
    ASSERT_EQ(items.size(), 35u);
    EXPECT_EQ(items[0]->minion, MinionType::normal);
    EXPECT_EQ(items[0]->cell, doorstep);
    EXPECT_DOUBLE_EQ(items[0]->delay, 4.0);
    EXPECT_DOUBLE_EQ(items[0]->offsetX, 0.15);
    // The two crew arrive 0.6 s apart, offset to either side of the cell.
    EXPECT_DOUBLE_EQ(items[1]->delay, 4.6);
    EXPECT_DOUBLE_EQ(items[1]->offsetX, -0.15);
    struct Run {
        std::size_t first;
        std::size_t count;
        Resource resource;
        double firstDelay;
    };
    for (const Run& run :
         {Run{2, 10, Resource::material, 5.25}, Run{12, 15, Resource::energy, 5.75}, Run{27, 8, Resource::food, 6.5}}) {
        for (std::size_t k = 0; k < run.count; ++k) {
            const SpawnItem& item = *items[run.first + k];
            EXPECT_EQ(item.minion, MinionType::none);
            EXPECT_EQ(item.room, station->core);
            EXPECT_EQ(item.resource, run.resource);
            // Within a run, the stock items come 0.05 s apart.
            EXPECT_NEAR(item.delay, run.firstDelay + 0.05 * static_cast<double>(k), 1e-9);
        }
    }
    // The last food item arrives at 6.5 + 7 × 0.05 = 6.85 s.
    EXPECT_NEAR(items.back()->delay, 6.85, 1e-9);
}

TEST_F(StationCreationTest, ACoreTouchingNothingStartsItsCrewOnItsEntrance) {
    // A single-pixel core has no neighbours, so it has no doorstep. The spawn items fall back to
    // its entrance, which is never null.
    Station* station = stationFrom({"C"});
    EXPECT_EQ(station->core->doorstep, nullptr);
    const std::vector<SpawnItem*>& items = spawnQueueOf(*station).queue;
    ASSERT_EQ(items.size(), 35u);
    EXPECT_EQ(items[0]->cell, station->core->entrance);
    EXPECT_NE(items[0]->cell, nullptr);
}

TEST_F(StationCreationTest, AMissingImageOrOneWithoutACoreCannotStartAGame) {
    auto* station = WorldArena::make<Station>();
    try {
        GridManager::createStation(*station, "no_such_map");
        FAIL() << "expected a level error";
    } catch (const LevelError& error) {
        // The error names the image path built from the level name.
        EXPECT_NE(std::string(error.what()).find("assets/images/no_such_map.png"), std::string::npos);
    }
    addLevel("coreless", {"##m", "x0#"});
    EXPECT_THROW(GridManager::createStation(*station, "coreless"), LevelError);
    // A level with no rows throws as well.
    addLevel("empty", {});
    EXPECT_THROW(GridManager::createStation(*station, "empty"), LevelError);
}

TEST_F(StationCreationTest, ALevelImageWiderOrHigherThanTheLimitIsRefused) {
    // A side equal to LevelData::kMaxSide is accepted, and one pixel more on either side is
    // refused.
    const int limit = LevelData::kMaxSide;
    const struct {
        int width;
        int height;
        bool refused;
    } cases[] = {{limit + 1, 1, true}, {1, limit + 1, true}, {limit, 1, false}, {1, limit, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Apart from the first pixel (the core), every pixel has a colour that makes no cell here,
        // so an accepted image yields a station of one cell.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.width) * c.height, 0xFF000000u);
        pixels.front() = 0xFFFF0000u;  // a core
        const pf::Bitmap image(c.width, c.height, std::move(pixels));
        // The loader captures the bitmap by value, so it stays valid after this loop pass ends.
        LevelData::setLoader([image](const std::string&) { return std::optional<pf::Bitmap>(image); });
        auto* station = WorldArena::make<Station>();
        if (c.refused) {
            EXPECT_THROW(GridManager::createStation(*station, "wide"), LevelError);
        } else {
            GridManager::createStation(*station, "wide");
            EXPECT_EQ(station->numCells(), 1);
        }
    }
}

TEST_F(StationCreationTest, ColoursMatchExactlyWhateverTheAlpha) {
    // A transparent core, a half-transparent corridor beside it, and a near-corridor colour.
    const pf::Bitmap image(3, 1, {0x00FF0000u, 0x8000FF00u, 0xFF00FE00u});
    LevelData::setLoader([image](const std::string&) { return std::optional<pf::Bitmap>(image); });
    auto* station = WorldArena::make<Station>();
    GridManager::createStation(*station, "any");
    EXPECT_EQ(station->numCells(), 2);
    EXPECT_EQ(cellAt(*station, -2, -1).type, CellType::core);
    EXPECT_EQ(cellAt(*station, -1, -1).type, CellType::floor);
    EXPECT_EQ(station->get(0, -1), nullptr);
}

TEST_F(StationCreationTest, EachGameModeHasItsLevel) {
    // Modes without their own level, like 3 and −1, fall back to "map".
    const std::pair<int, const char*> cases[] = {{0, "map"}, {1, "map_plus"}, {2, "map_zen"}, {3, "map"}, {-1, "map"}};
    for (const auto& [mode, name] : cases) EXPECT_EQ(GridManager::levelNameFor(mode), name) << mode;
}

TEST_F(StationCreationTest, AddCellsResumesAScanAfterASinglePixel) {
    // Pixel indices run column by column: in this 2 × 2 image, (−1,0) is pixel 1 and (0,−1) is
    // pixel 2.
    addLevel("scan", {"C#", "#."});
    const LevelData level("scan");
    Grid grid;
    // addCells adds at most one match per call. It returns the index after that pixel, so the next
    // call can resume there. Without a match it returns the pixel count, 4.
    EXPECT_EQ(GridManager::addCells(level, grid, 0x00FF00, CellType::floor, true, 0, true),
              2);  // (-1,0) is pixel 1
    EXPECT_EQ(GridManager::addCells(level, grid, 0x00FF00, CellType::floor, true, 2, true), 3);
    EXPECT_EQ(GridManager::addCells(level, grid, 0x00FF00, CellType::floor, true, 3, true),
              4);  // none: the end
    ASSERT_EQ(grid.numCells(), 2);
    EXPECT_EQ(grid.cellsOrdered()[0]->getPosition(), (CellPos{-1, 0}));
    EXPECT_EQ(grid.cellsOrdered()[1]->getPosition(), (CellPos{0, -1}));
    // The added cell carries the enemy flag, since nothing in this bare grid owns it.
    EXPECT_TRUE(grid.cellsOrdered()[0]->enemy);
}

}  // namespace
}  // namespace bh

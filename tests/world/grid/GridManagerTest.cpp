/*
 * Tests the static GridManager helpers that join a new room piece to a station. These cover the
 * key strings for cell pairs, the table of which cell types may link, how a piece's inner passages
 * and door candidates are marked, and which links makeLinks records against owned or unowned
 * corridors and resource fields. They also cover the flood that takes over derelict cells and the
 * weapon range coverage. Stations come from level strings via the StationModelTest fixture, and a
 * cell's enemy flag set to false marks it as owned. Pieces are made unplaced by the piece helper
 * or placed with the fixture's place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/WorldArena.h"
#include "support/StationModelTestSupport.h"
#include "world/grid/Core.h"
#include "world/grid/GridManager.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

using Sides = std::array<bool, 4>;

// Adds a helper that builds a room piece outside any station, so link and door marking can be
// checked before placement.
class GridManagerTest : public StationModelTest {
protected:
    // An unplaced piece of `type` with cells at station positions, doors marked.
    Room* piece(CellType type, std::initializer_list<CellPos> cells) {
        auto* room = WorldArena::make<Room>(type, 0);
        for (const CellPos& p : cells) room->set(p.x, p.y, WorldArena::make<Cell>(type));
        // After this call the piece's cells carry passages to each other and door candidates on
        // their outer sides, which the tests below read and makeLinks later clears.
        GridManager::mergeAndMarkDoors(*room);
        return room;
    }
};

// With different x the cell of smaller x comes first: (2,5) and (3,1) give "2,5:3,1" in either
// order. With equal x the second argument comes first, so getKey((4,1),(4,2)) gives "4,2:4,1".
TEST_F(GridManagerTest, KeyPutsTheSmallerXFirstAndOnEqualXTheSecondArgument) {
    auto at = [](int x, int y) {
        Cell cell;
        cell.x = x;
        cell.y = y;
        return cell;
    };
    EXPECT_EQ(GridManager::getKey(at(2, 5), at(3, 1)), "2,5:3,1");
    EXPECT_EQ(GridManager::getKey(at(3, 1), at(2, 5)), "2,5:3,1");
    EXPECT_EQ(GridManager::getKey(at(4, 1), at(4, 2)), "4,2:4,1");
    EXPECT_EQ(GridManager::getKey(at(4, 2), at(4, 1)), "4,1:4,2");
}

// Each row gives the room's entrance and resource link counts so far. For example, a harvester may
// link to a material field with one entrance and no field link, but not with a field link and no
// entrance. A reactor may link to floor with 0 entrances and 5 resource links, but not with 1
// entrance and 0 links.
TEST_F(GridManagerTest, LinkRulesTable) {
    struct Case {
        CellType cell;
        CellType other;
        int entrances;
        int resourceLinks;
        bool linkable;
    };
    const Case cases[] = {
        {CellType::floor, CellType::floor, 3, 3, true},
        {CellType::core, CellType::core, 1, 1, true},
        {CellType::reactor, CellType::floor, 0, 5, true},
        {CellType::reactor, CellType::floor, 1, 0, false},
        {CellType::floor, CellType::core, 0, 0, false},
        {CellType::weapon, CellType::core, 0, 0, false},
        {CellType::floor, CellType::kitchen, 0, 0, false},
        {CellType::harvester, CellType::resourceMaterial, 1, 0, true},
        {CellType::harvester, CellType::resourceMaterial, 0, 1, false},
        {CellType::reactor, CellType::resourceMaterial, 0, 0, false},
        {CellType::floor, CellType::enemy, 0, 0, false},
        {CellType::floor, CellType::monolith, 0, 0, false},
    };
    for (const Case& c : cases) {
        Cell cell(c.cell);
        Cell other(c.other);
        EXPECT_EQ(GridManager::isLinkable(cell, &other, c.entrances, c.resourceLinks), c.linkable)
            << cellTypeName(c.cell) << " to " << cellTypeName(c.other);
    }
    Cell floor(CellType::floor);
    // A missing neighbour is never linkable.
    EXPECT_FALSE(GridManager::isLinkable(floor, nullptr, 0, 0));
}

TEST_F(GridManagerTest, PieceGetsInnerPassagesAndDoorsOnItsOuterSides) {
    // The corner (0,1) touches (0,0) and (1,1), so two of its sides are passages and the other two
    // are door candidates. (1,1) has one inner neighbour and so three door candidates.
    Room* room = piece(CellType::reactor, {{0, 0}, {0, 1}, {1, 1}});
    const Cell& corner = *room->get(0, 1);
    EXPECT_EQ(corner.links, (Sides{true, true, false, false}));
    EXPECT_EQ(corner.potentialDoors, (Sides{false, false, true, true}));
    EXPECT_EQ(room->get(1, 1)->potentialDoors, (Sides{true, true, true, false}));
}

// Three owned corridor cells (-1,0), (-1,1), (-1,2) west of x = 0 and material fields east of x = 1.
const std::vector<std::string> kLinkLevel = {
    "........", "....#...", "....C...", "........", "...#....", "...#..m.", "...#..m.",
};

TEST_F(GridManagerTest, ARoomLinksToTheFirstOwnedCorridorItMeetsOnly) {
    Station* station = stationFrom(kLinkLevel);
    // The three corridor cells are marked owned so that they can serve as entrances.
    for (int y = 0; y <= 2; ++y) cellAt(*station, -1, y).enemy = false;  // owned, as if taken over
    Room* room = piece(CellType::weapon, {{0, 0}, {0, 1}, {0, 2}, {1, 2}});
    // Of the west neighbours (-1,0), (-1,1) and (-1,2), only the first one met gets a link. It
    // becomes the entrance, its east side is linked, and afterwards no cell of the piece keeps a
    // door candidate.
    const std::optional<LinkMap> links = GridManager::makeLinks(*station, *room);
    ASSERT_TRUE(links.has_value());
    ASSERT_EQ(links->size(), 1u);
    const LinkRecord& link = links->begin()->second;
    EXPECT_EQ(links->begin()->first, "-1,0:0,0");
    EXPECT_EQ(link.one, room->get(0, 0));
    EXPECT_EQ(link.two, &cellAt(*station, -1, 0));
    EXPECT_EQ(link.direction, Cell::W);
    EXPECT_TRUE(link.potentialEntrance);
    EXPECT_TRUE(cellAt(*station, -1, 0).links[Cell::E]);
    EXPECT_FALSE(cellAt(*station, -1, 1).links[Cell::E]);
    for (const Cell* cell : room->cellsOrdered()) EXPECT_FALSE(cell->hasPotentialDoors());
}

TEST_F(GridManagerTest, AnExtractorLinksToTheFirstFieldOnly) {
    Station* station = stationFrom(kLinkLevel);
    for (int y = 0; y <= 2; ++y) cellAt(*station, -1, y).enemy = false;
    // The harvester's cells (1,1) and (1,2) both face a field. Only the first, (1,1)-(2,1), is
    // linked, and it is not an entrance. The entrance comes from the owned corridor at (-1,2),
    // giving two links in all.
    Room* room = piece(CellType::harvester, {{1, 0}, {1, 1}, {1, 2}, {0, 2}});
    const std::optional<LinkMap> links = GridManager::makeLinks(*station, *room);
    ASSERT_TRUE(links.has_value());
    ASSERT_EQ(links->size(), 2u);
    const LinkRecord* field = links->find("1,1:2,1");
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->potentialEntrance);
    EXPECT_EQ(links->find("1,2:2,2"), nullptr);
    EXPECT_FALSE(room->get(1, 2)->links[Cell::E]);
    const LinkRecord* entrance = links->find("-1,2:0,2");
    ASSERT_NE(entrance, nullptr);
    EXPECT_TRUE(entrance->potentialEntrance);
}

TEST_F(GridManagerTest, AnExtractorGetsNoFieldAfterALinkThatIsNoEntrance) {
    Station* station = stationFrom(kLinkLevel);  // the corridors are not owned
    Room* room = piece(CellType::harvester, {{0, 1}, {1, 1}});
    // The corridors are unowned, so the link to (-1,1) is no entrance. By the LinkRulesTable rule,
    // a harvester without an entrance may not link a field, so (1,1) gets no field link.
    const std::optional<LinkMap> links = GridManager::makeLinks(*station, *room);
    ASSERT_TRUE(links.has_value());
    ASSERT_EQ(links->size(), 1u);
    EXPECT_EQ(links->begin()->first, "-1,1:0,1");
    EXPECT_FALSE(links->begin()->second.potentialEntrance);
    EXPECT_FALSE(room->get(1, 1)->links[Cell::E]);
}

TEST_F(GridManagerTest, ACorridorPieceLinksToUnownedCorridorsWithoutAnEntrance) {
    Station* station = stationFrom(kLinkLevel);  // (-1,0..2) two or more steps from the core: not owned
    Room* room = piece(CellType::floor, {{0, 0}, {0, 1}});
    // The false argument keeps door candidates, and a corridor piece takes both unowned neighbours
    // as plain links.
    const std::optional<LinkMap> links = GridManager::makeLinks(*station, *room, false);
    ASSERT_TRUE(links.has_value());
    EXPECT_EQ(links->size(), 2u);
    for (const auto& [key, link] : *links) EXPECT_FALSE(link.potentialEntrance) << key;
    EXPECT_TRUE(room->get(0, 0)->hasPotentialDoors());  // kept when not clearing

    Room* alone = piece(CellType::floor, {{2, -2}});
    // A piece with no neighbour at all gives no link map rather than an empty one.
    EXPECT_FALSE(GridManager::makeLinks(*station, *alone).has_value());
}

TEST_F(GridManagerTest, CellsOfATypeInGridOrder) {
    Station* station = stationFrom(kLinkLevel);
    // The fields come back in grid order, (2,1) before (2,2).
    const std::vector<Cell*> fields = GridManager::getCellType(*station, CellType::resourceMaterial);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->getPosition(), (CellPos{2, 1}));
    EXPECT_EQ(fields[1]->getPosition(), (CellPos{2, 2}));
    // The cache is built from the same cells and holds both fields until it is cleared.
    GridManager::buildResourceCellCache(*station);
    ASSERT_TRUE(GridManager::resourceCellCache().has_value());
    EXPECT_EQ(GridManager::resourceCellCache()->size(), 2u);
    GridManager::clearResourceCellCache();
    EXPECT_FALSE(GridManager::resourceCellCache().has_value());
}

// A corridor stub south of the core, and a derelict corridor chain west to a monolith.
const std::vector<std::string> kDerelictLevel = {
    "............", "............", "......C.....", "......#.....",
    "###.........", "#1######....", "###.........", "............",
};

TEST_F(GridManagerTest, CompletingARoomTakesOverTheLinkedDerelictRegion) {
    Station* station = stationFrom(kDerelictLevel);
    const Room* monolith = station->rooms.at(1);
    ASSERT_TRUE(cellAt(*station, 1, 1).enemy);
    // The chain cell is met before the owned stub, so both are linked.
    Room* quarters = place(*station, CellType::barrack, {{1, 0}, {1, -1}, {2, 0}, {2, -1}});
    ASSERT_EQ(quarters->entrance, &cellAt(*station, 1, -1));
    EXPECT_TRUE(cellAt(*station, 1, 1).enemy);  // nothing changes before completion

    // Completion spreads ownership from the linked chain cell along every connected derelict cell,
    // including all of the monolith's cells.
    quarters->completeConstruction();
    for (int x = -4; x <= 1; ++x) EXPECT_FALSE(cellAt(*station, x, 1).enemy) << x;
    for (const Cell* cell : monolith->cellsOrdered()) EXPECT_FALSE(cell->enemy) << cell->toString();
    EXPECT_EQ(effects_.count(Sfx::monolith_discover), 9);  // once per monolith cell reached
    EXPECT_TRUE(station->hasBuiltBarracks);
}

TEST_F(GridManagerTest, TheFloodStopsAtOwnedCells) {
    Station* station = stationFrom(kDerelictLevel);
    Cell& gate = cellAt(*station, -2, 1);
    gate.enemy = false;  // an owned cell cuts the chain
    // The flood starts at (1,1) and takes (-1,1), but stops at the owned gate (-2,1), so (-3,1)
    // stays derelict and no monolith cell is reached.
    GridManager::takeOwnership(*station, &cellAt(*station, 1, 1));
    EXPECT_FALSE(cellAt(*station, -1, 1).enemy);
    EXPECT_TRUE(cellAt(*station, -3, 1).enemy);
    EXPECT_EQ(effects_.count(Sfx::monolith_discover), 0);
}

TEST_F(GridManagerTest, WeaponCoverageIsTheUnionOfRoundedSquares) {
    Station* station = stationFrom(kLinkLevel);
    for (int y = 0; y <= 2; ++y) cellAt(*station, -1, y).enemy = false;
    Room* one = place(*station, CellType::weapon, {{0, 0}});
    const auto single = GridManager::findWeaponCells(*station, one);
    // One weapon covers a 5 by 5 square less its four corners: 25 - 4 = 21 cells, so (2,1) is in
    // range and (2,2) is not.
    EXPECT_EQ(single.size(), 21u);
    EXPECT_FALSE(single.contains(CellPos{2, 2})) << "the square's corners are cut";
    EXPECT_TRUE(single.contains(CellPos{2, 1}));
    EXPECT_TRUE(single.contains(CellPos{-2, 0}));

    Room* two = place(*station, CellType::weapon, {{0, 1}});
    station->refreshWeaponRangeCells();
    // The second weapon at (0,1) adds 3 cells on row y = 3 and fills the first square's two cut
    // corners at y = 2, so 21 + 5 = 26.
    EXPECT_EQ(station->weaponRangeCells.size(), 26u);
    EXPECT_EQ(GridManager::findWeaponCells(*station, two).size(), 21u);
    place(*station, CellType::reactor, {{0, 2}});
    station->refreshWeaponRangeCells();
    // A reactor adds no coverage of its own, so the union stays at 26.
    EXPECT_EQ(station->weaponRangeCells.size(), 26u);
}

}  // namespace
}  // namespace bh

/*
 * Checks how Cell rotates its two side arrays, how clone copies a cell, the text form of its
 * position, and how a cell loads from JSON. Load tests build a one-entry Deserializer array whose
 * "t" field names the class and whose "data" holds the fields. They then fetch entry 0 and check
 * what comes back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "save/Deserializer.h"
#include "save/LoadError.h"
#include "support/StationModelTestSupport.h"
#include "world/grid/Cell.h"
#include "world/grid/ResourceCell.h"

namespace bh {
namespace {

using Sides = std::array<bool, 4>;

class CellTest : public StationModelTest {};

// Sides are indexed north, east, south, west, and each entry moves one index on, wrapping at four.
// For example, {T,T,F,T} sends north to east, east to south and west to north, giving {T,T,T,F}.
TEST_F(CellTest, RotationTurnsBothSideListsClockwise) {
    struct Case {
        Sides before;
        Sides after;
    };
    const Case cases[] = {
        {{true, false, false, false}, {false, true, false, false}},  // north leads east
        {{false, true, false, false}, {false, false, true, false}},
        {{false, false, false, true}, {true, false, false, false}},  // west leads north
        {{true, true, false, true}, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        // A fresh cell for each case keeps earlier rotations from carrying over.
        Cell cell(CellType::floor);
        cell.links = c.before;
        cell.potentialDoors = c.before;
        cell.rotate();
        EXPECT_EQ(cell.links, c.after);
        EXPECT_EQ(cell.potentialDoors, c.after);
    }
}

TEST_F(CellTest, FourRotationsRestoreTheSides) {
    Cell cell(CellType::floor);
    // Lopsided patterns make a wrong shift count show up after the four turns.
    cell.links = {true, false, true, true};
    cell.potentialDoors = {false, true, false, false};
    for (int i = 0; i < 4; ++i) cell.rotate();
    EXPECT_EQ(cell.links, (Sides{true, false, true, true}));
    EXPECT_EQ(cell.potentialDoors, (Sides{false, true, false, false}));
}

TEST_F(CellTest, CloneCopiesPlaceAndFlagsButNotWalkabilityOrAppearance) {
    Cell cell(CellType::kitchen);
    cell.x = 3;
    cell.y = -2;
    cell.links = {true, false, false, true};
    cell.potentialDoors = {false, true, true, false};
    cell.constructed = cell.enemy = cell.isEntrance = true;
    cell.renderable = false;
    cell.walkable = false;
    cell.spawnProgress = 0.5;

    // The ASSERT stops the test before the pointer is used if clone hands back the same object.
    const Cell* copy = cell.clone();
    ASSERT_NE(copy, &cell);
    EXPECT_EQ(copy->getPosition(), (CellPos{3, -2}));
    EXPECT_EQ(copy->type, CellType::kitchen);
    EXPECT_EQ(copy->links, cell.links);
    EXPECT_EQ(copy->potentialDoors, cell.potentialDoors);
    EXPECT_TRUE(copy->constructed && copy->enemy && copy->isEntrance);
    EXPECT_FALSE(copy->renderable);
    // The source was set unwalkable with spawnProgress 0.5, yet the copy comes back walkable with
    // spawnProgress -1.
    EXPECT_TRUE(copy->walkable);
    EXPECT_EQ(copy->spawnProgress, -1.0);
}

TEST_F(CellTest, FieldCellClonesIntoPlainCell) {
    ResourceCell field;
    const Cell* copy = field.clone();
    // The copy keeps the resource type but is a plain Cell, so the downcast yields null.
    EXPECT_EQ(dynamic_cast<const ResourceCell*>(copy), nullptr);
    EXPECT_EQ(copy->type, CellType::resourceMaterial);
}

TEST_F(CellTest, TextFormIsXCommaY) {
    Cell cell;
    cell.x = -1;
    // y is still at its default of 0.
    EXPECT_EQ(cell.toString(), "-1,0");
    cell.x = 3;
    cell.y = -2;
    EXPECT_EQ(cell.toString(), "3,-2");
}

TEST_F(CellTest, LoadReadsSidesTypeAndDefaults) {
    // A type of -1 maps to CellType::none. The fields left out show the defaults: potentialDoors
    // all closed, renderable false, spawnProgress 0.
    Deserializer reader(Json::array({
        {{"t", Cell::kClassPath},
         {"data", {{"x", 4}, {"y", -7}, {"type", -1}, {"links", {1, 0, 0, 1}}, {"walkable", true}}}},
    }));
    const Cell* cell = reader.fetchAs<Cell>(0);
    EXPECT_EQ(cell->getPosition(), (CellPos{4, -7}));
    EXPECT_EQ(cell->type, CellType::none);
    EXPECT_EQ(cell->links, (Sides{true, false, false, true}));
    EXPECT_EQ(cell->potentialDoors, (Sides{}));  // missing: all closed
    EXPECT_TRUE(cell->walkable);
    EXPECT_FALSE(cell->renderable);  // missing reads as false
    EXPECT_EQ(cell->spawnProgress, 0.0);
}

TEST_F(CellTest, SideListsOfAnyOtherLengthFailTheLoad) {
    // Three entries, five entries, a number and an empty array each throw LoadError. Dumping the
    // value names the failing case.
    for (const Json& links : {Json::array({1, 0, 0}), Json::array({1, 0, 0, 1, 1}), Json(1), Json::array()}) {
        Deserializer reader(Json::array({{{"t", Cell::kClassPath}, {"data", {{"links", links}}}}}));
        EXPECT_THROW(reader.fetch(0), LoadError) << links.dump();
    }
}

}  // namespace
}  // namespace bh

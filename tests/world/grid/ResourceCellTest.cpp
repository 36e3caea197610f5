/*
 * Checks a resource field cell: a new one holds 21 whole units, shown as sub-cells on a 5×5 grid
 * without its corners, and each getResource pull moves one material unit into an inventory while
 * lowering the field's value by the global consume multiplier. The fixture supplies a built
 * harvester inventory, and mineAll pulls until the field reports empty. Whole units and sub-cells
 * follow the fractional value down, also when loading saved data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "save/Deserializer.h"
#include "support/StationModelTestSupport.h"
#include "world/grid/Inventory.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Room.h"

namespace bh {
namespace {

class ResourceCellTest : public StationModelTest {
protected:
    // A built extractor able to hold everything mined.
    Inventory& bin() {
        // A construction progress of 1.0 marks the room built, and the 1000 material cap is far
        // above the 25 units any case mines.
        auto* room = WorldArena::make<Room>(CellType::harvester, 0);
        room->set(0, 0, WorldArena::make<Cell>(CellType::harvester));
        room->constructionProgress = 1.0;
        room->inventory->setMax(Resource::material, 1000);
        return *room->inventory;
    }

    static int mineAll(ResourceCell& field, Inventory& into) {
        int units = 0;
        // The limit of 100 pulls ends the loop even for a field that never empties, as happens
        // with a multiplier of 0.
        for (int i = 0; i < 100 && field.hasResources(); ++i) {
            field.getResource(into);
            ++units;
        }
        return units;
    }
};

TEST_F(ResourceCellTest, ANewFieldCellShows21SubCellsOffTheCorners) {
    ResourceCell field;
    EXPECT_EQ(field.type, CellType::resourceMaterial);
    EXPECT_TRUE(field.constructed);
    EXPECT_FALSE(field.renderable);
    EXPECT_EQ(field.value(), 21);
    ASSERT_EQ(field.subcells.size(), 21u);
    std::set<std::pair<int, int>> places;
    for (std::size_t j = 0; j < field.subcells.size(); ++j) {
        const auto& sub = field.subcells[j];
        EXPECT_EQ(sub.index, static_cast<int>(j));
        EXPECT_FALSE((sub.x == 0 || sub.x == 4) && (sub.y == 0 || sub.y == 4));
        places.insert({sub.x, sub.y});
    }
    EXPECT_EQ(places.size(), 21u);
}

TEST_F(ResourceCellTest, YieldDependsOnTheConsumeMultiplier) {
    struct Case {
        double multiplier;
        int units;
    };
    // At 1.0 each pull takes a whole unit, so 21 units come out; at 0.8 the field lasts longer and
    // gives 25.
    for (const Case& c : {Case{1.0, 21}, Case{0.8, 25}}) {
        Settings::HARVESTER_CONSUME_MULTIPLIER = c.multiplier;
        ResourceCell field;
        Inventory& into = bin();
        EXPECT_EQ(mineAll(field, into), c.units) << c.multiplier;
        EXPECT_EQ(into.get(Resource::material), c.units);
        EXPECT_TRUE(field.subcells.empty());
        field.getResource(into);
        EXPECT_EQ(into.get(Resource::material), c.units);
    }
}

TEST_F(ResourceCellTest, ABetterMultiplierKeepsTheStartedUnitsSubCell) {
    Settings::HARVESTER_CONSUME_MULTIPLIER = 0.8;
    ResourceCell field;
    field.getResource(bin());
    // 21 − 0.8 = 20.2 is left after one pull; the whole units round down to 20, and one sub-cell
    // goes with the lost unit.
    EXPECT_DOUBLE_EQ(field._value, 20.2);
    EXPECT_EQ(field.value(), 20);
    EXPECT_EQ(field.subcells.size(), 20u);
}

TEST_F(ResourceCellTest, AFieldNeverRunsOutWithoutConsumption) {
    Settings::HARVESTER_CONSUME_MULTIPLIER = 0.0;
    ResourceCell field;
    Inventory& into = bin();
    for (int i = 0; i < 50; ++i) field.getResource(into);
    EXPECT_EQ(into.get(Resource::material), 50);
    EXPECT_EQ(field.subcells.size(), 21u);
}

TEST_F(ResourceCellTest, LoadingTrimsFreshSubCellsToTheWholeUnitsLeft) {
    Deserializer reader(Json::array({
        {{"t", ResourceCell::kClassPath}, {"data", {{"x", 1}, {"y", 2}, {"type", 9}, {"value", 7.4}}}},
        {{"t", ResourceCell::kClassPath}, {"data", {{"type", 9}, {"value", 1e300}}}},
    }));
    const auto* field = reader.fetchAs<ResourceCell>(0);
    // A saved value of 7.4 gives 7 whole units and 7 sub-cells, while 1e300 still shows no more
    // than the 21 sub-cells of a new field.
    EXPECT_EQ(field->value(), 7);
    EXPECT_EQ(field->subcells.size(), 7u);
    const auto* huge = reader.fetchAs<ResourceCell>(1);
    EXPECT_EQ(huge->subcells.size(), 21u);
    EXPECT_TRUE(huge->hasResources());
}

}  // namespace
}  // namespace bh

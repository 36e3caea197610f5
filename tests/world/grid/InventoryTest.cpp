/*
 * Tests Inventory, the store of resource counts and maxima that each room holds. Before a room is
 * built, its maxima come from its construction price. Afterwards they come from values set with
 * setMax or, for the core, from fixed amounts. Rooms are made unplaced by the fixture's unbuilt
 * and built helpers; built only sets constructionProgress to 1.
 */
#include <gtest/gtest.h>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "support/StationModelTestSupport.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/modules/ModuleBase.h"

namespace bh {
namespace {

class InventoryTest : public StationModelTest {
protected:
    // An unbuilt room of the type, with its price, as placement leaves it.
    Room* unbuilt(CellType type) {
        auto* room = WorldArena::make<Room>(type, 0);
        room->set(0, 0, WorldArena::make<Cell>(type));
        // The price is set as placement sets it, because an unbuilt room's maxima are read from
        // it.
        room->price = Settings::getRoomPrice(type);
        return room;
    }
    Room* built(CellType type) {
        Room* room = unbuilt(type);
        room->constructionProgress = 1.0;
        return room;
    }
};

TEST_F(InventoryTest, MaximaFollowThePriceUntilBuiltThenTheModulesOrTheCoresOwn) {
    Room* kitchen = unbuilt(CellType::kitchen);  // energy 3, material 2, food 3
    Inventory& goods = *kitchen->inventory;
    goods.setMax(Resource::material, 9);
    goods.setMax(Resource::rawfood, 4);
    // While the room is unbuilt, its price decides the maxima, and setMax values show only for
    // resources the price leaves out, such as rawfood.
    EXPECT_EQ(goods.getMax(Resource::energy), 3);
    EXPECT_EQ(goods.getMax(Resource::material), 2);
    EXPECT_EQ(goods.getMax(Resource::food), 3);
    EXPECT_EQ(goods.getMax(Resource::rawfood), 4);
    EXPECT_EQ(goods.getMax(Resource::empty), 0);

    kitchen->constructionProgress = 1.0;
    // Once the room is built, the set maxima apply and energy, which had no setMax, drops to 0.
    EXPECT_EQ(goods.getMax(Resource::material), 9);
    EXPECT_EQ(goods.getMax(Resource::energy), 0);

    auto* core = WorldArena::make<Core>();
    core->set(0, 0, WorldArena::make<Cell>(CellType::core));
    EXPECT_EQ(core->inventory->getMax(Resource::material), 0);  // unbuilt: its price is nothing
    core->constructionProgress = 1.0;
    // A built core has fixed maxima of 10 material, 15 energy and 8 food, without any setMax.
    EXPECT_EQ(core->inventory->getMax(Resource::material), 10);
    EXPECT_EQ(core->inventory->getMax(Resource::energy), 15);
    EXPECT_EQ(core->inventory->getMax(Resource::food), 8);
}

TEST_F(InventoryTest, AddingCutsAtTheMaximumButReportsTheRequestedAmount) {
    struct Recorder : ModuleBase {
        explicit Recorder(Room* room) : ModuleBase(room, Resource::none) {}
        int changes = 0;
        void update(double) override {}
        void handleInventoryChange() override { ++changes; }
    };
    Room* kitchen = unbuilt(CellType::kitchen);
    Recorder recorder(kitchen);
    kitchen->module = &recorder;
    Inventory& goods = *kitchen->inventory;
    EXPECT_EQ(goods.add(Resource::energy, 3), 3);
    // Energy is already at its priced maximum of 3, so the extra unit is cut off and the count
    // stays 3.
    EXPECT_EQ(goods.add(Resource::energy), 3);
    EXPECT_EQ(goods.get(Resource::energy), 3);
    EXPECT_EQ(recorder.changes, 2);
    // Rawfood has no price entry, so its maximum is 0 while the room is unbuilt.
    EXPECT_EQ(goods.add(Resource::rawfood, 2), 0);  // its maximum is the empty max entry
    EXPECT_EQ(goods.add(Resource::_null, 5), 0);
    // Only one more change notice arrives across the rawfood and _null adds together.
    EXPECT_EQ(recorder.changes, 3);
    // The recorder lives on the stack, so it is detached before it goes out of scope.
    kitchen->module = nullptr;
}

TEST_F(InventoryTest, RemovalHasNoLowerBound) {
    Room* kitchen = unbuilt(CellType::kitchen);
    kitchen->inventory->add(Resource::food);
    // Removing 2 from a count of 1 leaves -1, and has reports false for a negative count.
    EXPECT_EQ(kitchen->inventory->remove(Resource::food, 2), -1);
    EXPECT_FALSE(kitchen->inventory->has(Resource::food));
}

TEST_F(InventoryTest, FullnessIsZeroAgainstAZeroMaximum) {
    Room* room = built(CellType::garden);
    Inventory& goods = *room->inventory;
    goods.setMax(Resource::rawfood, 4);
    goods.add(Resource::rawfood, 2);
    // Fullness is count over maximum: 2 / 4 = 0.5.
    EXPECT_DOUBLE_EQ(goods.fullness(Resource::rawfood), 0.5);
    EXPECT_EQ(goods.fullness(Resource::food), 0.0);
    goods.resources[static_cast<int>(Resource::food)] = 3;  // held against a maximum of 0
    // Against a zero maximum, fullness is 0 even while 3 units are held.
    EXPECT_EQ(goods.fullness(Resource::food), 0.0);
}

TEST_F(InventoryTest, TransferMovesEverythingAndCutsAtTheTargetsMaximum) {
    Room* source = built(CellType::reactor);
    source->inventory->setMax(Resource::material, 5);
    source->inventory->setMax(Resource::energy, 5);
    source->inventory->add(Resource::material, 3);
    source->inventory->add(Resource::energy, 1);
    auto* core = WorldArena::make<Core>();
    core->set(0, 0, WorldArena::make<Cell>(CellType::core));
    core->constructionProgress = 1.0;
    core->inventory->add(Resource::material, 9);

    // Material 9 + 3 = 12 is cut to the core's maximum of 10, yet the source is still emptied. The
    // 2 units that did not fit are lost.
    source->inventory->transfer(*core->inventory);
    EXPECT_EQ(core->inventory->get(Resource::material), 10);
    EXPECT_EQ(core->inventory->get(Resource::energy), 1);
    EXPECT_EQ(source->inventory->get(Resource::material), 0);
    EXPECT_EQ(source->inventory->get(Resource::energy), 0);
}

TEST_F(InventoryTest, ListsReadZeroBeyondTheirEndAndGrowOnWrite) {
    Room* room = built(CellType::weapon);
    Inventory& goods = *room->inventory;
    goods.resources.resize(2);
    goods.max.resize(2);
    // A read past the end of the shortened lists gives 0.
    EXPECT_EQ(goods.get(Resource::weapon), 0);
    goods.setMax(Resource::weapon, 2);
    // setMax grows the maximum list far enough to hold the weapon entry.
    EXPECT_EQ(goods.max.size(), 6u);
    EXPECT_EQ(goods.add(Resource::weapon), 1);
    goods.reset();
    // reset brings both lists back to eight zeros, whatever size they had before.
    EXPECT_EQ(goods.resources, std::vector<int>(8, 0));
    EXPECT_EQ(goods.max, std::vector<int>(8, 0));
}

}  // namespace
}  // namespace bh

// Reactors, gardens, kitchens, extractors and quarters: their periods, the kitchen's shared places,
// the extractor's field cells and the quarters' fair turns and crew limit.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "support/EconomyFixture.h"
#include "world/actors/InstaBuilder.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/BarrackModule.h"
#include "world/modules/HarvesterModule.h"
#include "world/modules/KitchenModule.h"
#include "world/tasks/IdleTask.h"

namespace bh {
namespace {

class ProductionModuleTest : public test::EconomyFixture {
protected:
    // Seconds of 60-frame updates of the module until its first unit (or minion) appears.
    static double firstUnitAfter(ModuleBase& module, const std::function<bool()>& made) {
        for (int frame = 1; frame <= 120 * 60; ++frame) {
            module.update(1.0 / 60);
            if (made()) return frame / 60.0;
        }
        return -1;
    }
};

TEST_F(ProductionModuleTest, EachModulesPeriod) {
    struct Case {
        CellType type;
        int px, py;
        double seconds;
    };
    const Case cases[] = {
        {CellType::reactor, 7, 6, 40.0},   {CellType::garden, 7, 6, 20.0}, {CellType::kitchen, 7, 6, 10.0},
        {CellType::harvester, 7, 7, 25.0}, {CellType::barrack, 7, 6, 4.0},
    };
    for (const Case& c : cases) {
        Room* room = built(c.type, c.px, c.py);
        ASSERT_NE(room, nullptr);
        Inventory& goods = *room->inventory;
        if (c.type == CellType::kitchen) goods.add(Resource::rawfood, 1, ResourceFlow::spawned);
        if (c.type == CellType::barrack) {
            auto& quarters = dynamic_cast<BarrackModule&>(*room->module);
            quarters.countMinions();
            ASSERT_TRUE(quarters.producingMinion);
            goods.add(Resource::food, 2, ResourceFlow::spawned);
        }
        // Units made and mined, and minions: whatever the module makes.
        const auto madeSoFar = [&] {
            long made = static_cast<long>(h_.station().minions.size());
            for (const Resource r : {Resource::material, Resource::energy, Resource::rawfood, Resource::food}) {
                made += h_.ledger().total(ResourceFlow::produced, r) + h_.ledger().total(ResourceFlow::mined, r);
            }
            return made;
        };
        const long before = madeSoFar();
        EXPECT_NEAR(firstUnitAfter(*room->module, [&] { return madeSoFar() > before; }), c.seconds, 1.5 / 60)
            << cellTypeName(c.type);
        h_.remove(room);
    }
}

// Two completions in one update (a long frame, or a saved progress past 2) cook only the sludge the
// kitchen holds: never food from nothing, never less than no sludge.
TEST_F(ProductionModuleTest, AKitchenCooksOnlyTheSludgeItHoldsEvenWhenTwoCyclesCompleteAtOnce) {
    Room* kitchen = built(CellType::kitchen, 7, 6);
    ASSERT_NE(kitchen, nullptr);
    Inventory& goods = *kitchen->inventory;
    goods.add(Resource::rawfood, 1, ResourceFlow::spawned);
    kitchen->module->progress = 1.5;
    kitchen->module->update(1 / Settings::KITCHEN_SPEED);  // one more cycle: past 2
    EXPECT_EQ(goods.get(Resource::rawfood), 0);
    EXPECT_EQ(goods.get(Resource::food), 1);
    EXPECT_DOUBLE_EQ(kitchen->module->progress, 0.5);
}

// Raw food and food share four places; the texts follow the kitchen's state.
TEST_F(ProductionModuleTest, KitchenLimitsAndTexts) {
    struct Case {
        int food, rawfood;
        int rawfoodLimit;
        bool active;
        const char* info;
    };
    const Case cases[] = {
        {0, 0, 4, false, "needs sludge from garden"}, {0, 2, 4, true, "processing sludge"},
        {1, 3, 3, true, "processing sludge"},  // at both limits
        {3, 1, 1, true, "processing sludge"},         {3, 0, 1, false, "needs sludge from garden"},
        {4, 0, 0, false, "at maximum capacity"},
    };
    Room* kitchen = built(CellType::kitchen, 7, 6);
    ASSERT_NE(kitchen, nullptr);
    Inventory& goods = *kitchen->inventory;
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.food) + " food, " + std::to_string(c.rawfood) + " raw food";
        goods.remove(Resource::food, goods.get(Resource::food), ResourceFlow::consumed);
        goods.remove(Resource::rawfood, goods.get(Resource::rawfood), ResourceFlow::consumed);
        goods.add(Resource::food, c.food, ResourceFlow::spawned);
        goods.add(Resource::rawfood, c.rawfood, ResourceFlow::spawned);
        ASSERT_EQ(goods.get(Resource::rawfood), c.rawfood) << what;
        EXPECT_EQ(goods.getMax(Resource::rawfood), c.rawfoodLimit) << what;
        EXPECT_EQ(goods.hasRoom(Resource::rawfood), c.rawfood < c.rawfoodLimit) << what;
        EXPECT_EQ(kitchen->module->active(), c.active) << what;
        EXPECT_EQ(kitchen->module->info(), c.info) << what;
    }
}

// A worker moved to another job while it carries food off a kitchen brings it back only into a
// free shared place; else the food goes to the core, and the raw food held stays within its limit.
TEST_F(ProductionModuleTest, FoodCarriedOffAKitchenComesBackOnlyIntoAFreeSharedPlace) {
    struct Case {
        int foodLeft, rawfood;  // in the kitchen once the unit is carried off
        int kitchenFood, coreFood;
    };
    const Case cases[] = {
        {2, 1, 3, 0},  // a free place: back into the kitchen
        {2, 2, 2, 1},  // raw food arrived meanwhile and fills the places
        {0, 4, 0, 1},
    };
    Room* kitchen = built(CellType::kitchen, 7, 6);
    ASSERT_NE(kitchen, nullptr);
    Inventory& goods = *kitchen->inventory;
    Inventory& core = *h_.station().core->inventory;
    Minion* minion = h_.minions().front();
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.foodLeft) + " food, " + std::to_string(c.rawfood) + " raw food";
        goods.remove(Resource::food, goods.get(Resource::food), ResourceFlow::consumed);
        goods.remove(Resource::rawfood, goods.get(Resource::rawfood), ResourceFlow::consumed);
        goods.add(Resource::food, c.foodLeft + 1, ResourceFlow::spawned);
        minion->pickUp(Resource::food, goods);
        ASSERT_EQ(minion->carrying, Resource::food) << what;
        goods.add(Resource::rawfood, c.rawfood, ResourceFlow::spawned);
        ASSERT_EQ(goods.get(Resource::rawfood), c.rawfood) << what;
        core.remove(Resource::food, core.get(Resource::food), ResourceFlow::consumed);  // room at the core
        minion->task->sourceRoom = kitchen;
        minion->setTask(BaseTask::make<IdleTask>(minion, &h_.station()));
        EXPECT_EQ(minion->carrying, Resource::empty) << what;
        EXPECT_EQ(goods.get(Resource::food), c.kitchenFood) << what;
        EXPECT_EQ(core.get(Resource::food), c.coreFood) << what;
        EXPECT_TRUE(h_.violations().empty()) << what;
    }
}

// A field cell used up leaves the station at once, and the extractor moves on to the next one
// beside it; without one it stands idle.
TEST_F(ProductionModuleTest, AnExtractorMovesOnFromAUsedUpFieldCell) {
    Room* extractor = built(CellType::harvester, 7, 7);
    auto& module = dynamic_cast<HarvesterModule&>(*extractor->module);
    ResourceCell* first = module.source;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), h_.positionAt(7, 9)) << "south of the second row's first cell";
    first->_value = 1;

    module.progress = 1.5;
    module.update(0);
    EXPECT_EQ(h_.station().get(first->x, first->y), nullptr) << "the used-up cell is gone";
    ASSERT_NE(module.source, nullptr);
    EXPECT_EQ(module.source->getPosition(), h_.positionAt(8, 9));
    EXPECT_EQ(h_.station().materialsExtracted, 1);
    EXPECT_EQ(extractor->inventory->get(Resource::material), 1);

    // The last unit, in an update that passes two cycles: the second finds no field left.
    module.source->_value = 1;
    module.progress = 2.5;
    module.update(0);
    EXPECT_EQ(module.source, nullptr);
    EXPECT_FALSE(module.active());
    EXPECT_EQ(module.info(), "particle field depleted ");
    EXPECT_EQ(h_.station().materialsExtracted, 2);
    EXPECT_EQ(extractor->inventory->get(Resource::material), 2);
    h_.runSeconds(60);
    EXPECT_EQ(h_.station().materialsExtracted, 2);
}

// Two extractors share a field cell. When one uses it up, the other still holds it until its own
// cycle ends: that cycle yields nothing and counts nothing, and it leaves alone whatever stands at
// the cell's old place now.
TEST_F(ProductionModuleTest, AnExtractorLeftWithAUsedUpCellRemovesNothingElse) {
    Room* above = built(CellType::harvester, 7, 7);
    Room* beside = built(CellType::harvester, 5, 9);
    auto& first = dynamic_cast<HarvesterModule&>(*above->module);
    auto& second = dynamic_cast<HarvesterModule&>(*beside->module);
    ASSERT_EQ(first.source, second.source);
    ResourceCell* shared = first.source;
    shared->_value = 1;
    first.progress = 1.5;
    first.update(0);
    ASSERT_EQ(h_.station().get(shared->x, shared->y), nullptr);
    // Something new stands where the field cell was.
    Cell* newcomer = WorldArena::make<Cell>(CellType::floor);
    h_.station().set(shared->x, shared->y, newcomer);

    second.progress = 1.5;
    second.update(0);
    EXPECT_EQ(h_.station().get(shared->x, shared->y), newcomer);
    EXPECT_EQ(h_.station().materialsExtracted, 1) << "only the unit delivered counts";
    EXPECT_EQ(beside->inventory->get(Resource::material), 0);
    EXPECT_EQ(second.source, nullptr) << "nothing minable is left beside it";
    h_.station().set(shared->x, shared->y, nullptr);
}

// The turn check of one quarters room among the built ones: it starts a minion when the crew and
// the minions in production stay below 2 + 2 per quarters room, and when no quarters room has
// started fewer minions than it.
TEST(QuartersTurnTest, QuartersTakeFairTurnsUpToTheCrewLimit) {
    struct Case {
        const char* what;
        std::vector<int> started;     // minions started by each quarters room; the first is asked
        std::vector<bool> producing;  // of the others
        int crew;                     // controllable minions
        int builders;                 // instant builders
        bool starts;
    };
    const Case cases[] = {
        {"one room, crew 2 of 4", {0}, {}, 2, 0, true},
        {"one room, crew 3 of 4", {0}, {}, 3, 0, true},
        {"one room, crew 4 of 4", {0}, {}, 4, 0, false},
        {"instant builders are no crew", {0}, {}, 2, 4, true},
        {"two rooms: the one behind takes the turn", {0, 1}, {false}, 2, 0, true},
        {"two rooms: the one ahead waits", {1, 0}, {false}, 2, 0, false},
        {"two rooms level: both may", {1, 1}, {false}, 2, 0, true},
        {"a new room takes every turn until it catches up", {0, 3}, {false}, 4, 0, true},
        {"production elsewhere counts as crew: 4 + 1 of 6", {1, 1}, {true}, 4, 0, true},
        {"production elsewhere counts as crew: 5 + 1 of 6", {1, 1}, {true}, 5, 0, false},
    };
    const int places[][2] = {{7, 6}, {5, 3}, {1, 6}};
    for (const Case& c : cases) {
        SimHarness world(test::kEconomyStation);
        world.runSeconds(8);
        std::vector<BarrackModule*> quarters;
        for (std::size_t k = 0; k < c.started.size(); ++k) {
            Room* room = test::buildRoom(world, CellType::barrack, places[k][0], places[k][1]);
            ASSERT_NE(room, nullptr) << c.what;
            quarters.push_back(&dynamic_cast<BarrackModule&>(*room->module));
        }
        // Their own turn checks ran while they came in: set the state the case describes.
        for (std::size_t k = 0; k < quarters.size(); ++k) {
            quarters[k]->producingMinion = k > 0 && c.producing[k - 1];
            quarters[k]->minionsProduced = c.started[k];
            quarters[k]->_room->inventory->setMax(Resource::food, quarters[k]->producingMinion ? 2 : 0);
        }
        for (int k = world.station().numMinions; k < c.crew; ++k) world.addMinion(world.station().core->doorstep);
        for (int k = 0; k < c.builders; ++k) {
            world.station().addMinion(WorldArena::make<InstaBuilder>(&world.station(), world.station().core->doorstep));
        }
        ASSERT_EQ(world.station().numMinions, c.crew) << c.what;
        BarrackModule& asked = *quarters.front();
        asked.countMinions();
        EXPECT_EQ(asked.producingMinion, c.starts) << c.what;
        EXPECT_EQ(asked.minionsProduced, c.started.front() + (c.starts ? 1 : 0)) << c.what;
        EXPECT_EQ(asked._room->inventory->getMax(Resource::food), c.starts ? 2 : 0) << c.what;
        EXPECT_EQ(asked.numBarracks, static_cast<int>(c.started.size())) << c.what;
        EXPECT_DOUBLE_EQ(asked.countCooldown, BarrackModule::kTurnEvery) << c.what;
    }
}

// A minion once started is finished even when the crew has reached the limit meanwhile; the room
// then checks its turn at once.
TEST_F(ProductionModuleTest, QuartersFinishAStartedMinionPastTheLimit) {
    Room* room = built(CellType::barrack, 7, 6);
    auto& quarters = dynamic_cast<BarrackModule&>(*room->module);
    quarters.countMinions();
    ASSERT_TRUE(quarters.producingMinion);
    h_.addMinion(h_.station().core->doorstep);
    h_.addMinion(h_.station().core->doorstep);  // the crew is at the limit now
    EXPECT_EQ(quarters.info(), "needs 2 food to produce minion ");
    room->inventory->add(Resource::food, 1, ResourceFlow::spawned);
    EXPECT_EQ(quarters.info(), "needs 1 food to produce minion ");
    room->inventory->add(Resource::food, 1, ResourceFlow::spawned);
    EXPECT_EQ(quarters.info(), "producing minion ");
    h_.runUntil([&] { return h_.station().numMinions == 5; }, 5);
    const Minion* born = h_.minions().back();
    EXPECT_TRUE(room->contains(born->currentCell));
    EXPECT_FALSE(quarters.producingMinion) << "the crew is over the limit: no next minion";
    EXPECT_EQ(quarters.info(), "at maximum capacity ");
    EXPECT_EQ(room->inventory->get(Resource::food), 0);
    EXPECT_EQ(room->inventory->getMax(Resource::food), 0);
    EXPECT_EQ(h_.ledger().total(ResourceFlow::consumed, Resource::food), -2);
}

// An update that passes two cycles makes one minion from the food in place, not a second from
// nothing.
TEST_F(ProductionModuleTest, QuartersMakeNoMinionWithoutItsFood) {
    Room* room = built(CellType::barrack, 7, 6);
    auto& quarters = dynamic_cast<BarrackModule&>(*room->module);
    quarters.countMinions();
    room->inventory->add(Resource::food, 2, ResourceFlow::spawned);
    quarters.progress = 2.5;
    quarters.update(0);
    EXPECT_EQ(h_.station().numMinions, 3);
    EXPECT_EQ(room->inventory->get(Resource::food), 0);
    EXPECT_TRUE(quarters.producingMinion) << "the next one started at once, waiting for its food";
}

}  // namespace
}  // namespace bh

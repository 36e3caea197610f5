// The fetch-and-deliver jobs: the construction and food-service home scores, where a source is
// entered, a carried unit that no home takes, an emptied source, a delivery's plans, food first,
// and the instant builder.

#include <gtest/gtest.h>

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
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/tasks/ConstructionTask.h"
#include "world/tasks/InstantConstructionTask.h"
#include "world/tasks/SupplyKitchenTask.h"

namespace bh {
namespace {

class SupplyTaskTest : public test::EconomyFixture {
protected:
    Minion& worker() const { return *h_.minions().front(); }
    Core& core() const { return *h_.station().core; }
    // What a home score adds to the plain one (3 - distance - activity).
    static double extraOf(BaseSupplyTask& task, Room& room) {
        return task.scoreHomeRoom(room) -
               (3.0 - task.scoreDistance(*task.minion->currentCell, *room.entrance) - room.activity);
    }
};

// The construction home score: priority, the current home, progress, and the early-game type
// bonus while fewer than 7 rooms are placed.
TEST_F(SupplyTaskTest, TheConstructionHomeScore) {
    struct Case {
        const char* what;
        CellType type;
        int placed;  // rooms the player has placed
        bool prioritised;
        bool currentHome;
        double progress;
        double extra;
    };
    const Case cases[] = {
        {"extractor early", CellType::harvester, 6, false, false, 0, 6},
        {"extractor from the 7th room on", CellType::harvester, 7, false, false, 0, 0},
        {"reactor early", CellType::reactor, 1, false, false, 0, 6},
        {"kitchen early", CellType::kitchen, 6, false, false, 0, 4},
        {"gardens early", CellType::garden, 2, false, false, 0, 4},
        {"weapons early", CellType::weapon, 3, false, false, 0, 2},
        {"corridor early", CellType::floor, 3, false, false, 0, 2},
        {"quarters early", CellType::barrack, 3, false, false, 0, 0},
        {"prioritised", CellType::barrack, 8, true, false, 0, 2},
        {"the current home", CellType::barrack, 8, false, true, 0, 0.1},
        {"half delivered", CellType::barrack, 8, false, false, 0.5, 0.25},
        {"all at once", CellType::reactor, 3, true, true, 0.5, 6 + 2 + 0.1 + 0.25},
    };
    for (const Case& c : cases) {
        // Extractors go beside the field.
        Room* site = c.type == CellType::harvester ? place(c.type, 7, 7) : place(c.type, 7, 6);
        ASSERT_NE(site, nullptr) << c.what;
        auto* task = BaseTask::make<ConstructionTask>(&worker(), &h_.station());
        task->resources = {Resource::energy, Resource::material, Resource::food};  // every type costs energy
        task->setHome(c.currentHome ? site : nullptr);
        site->constructionPriority = c.prioritised ? 2.0 : 0.0;
        site->constructionProgress = c.progress;
        site->activity = 0.1;
        // The rooms counted as placed, whatever stands on this small station.
        Station& station = h_.station();
        const int base = station.baseRoomCount;
        station.baseRoomCount = static_cast<int>(station.rooms.size()) - c.placed;
        EXPECT_NEAR(extraOf(*task, *site), c.extra, 1e-9) << c.what;
        station.baseRoomCount = base;
        h_.remove(site);
    }
}

// Quarters one unit short of a new minion's food are preferred by food service.
TEST_F(SupplyTaskTest, QuartersOneFoodShortScoreHigher) {
    Room* quarters = built(CellType::barrack, 7, 6);
    quarters->inventory->setMax(Resource::food, 4);
    auto* task = BaseTask::make<SupplyKitchenTask>(&worker(), &h_.station());
    ASSERT_EQ(task->targetResource(), Resource::food);
    for (int food = 0; food <= 3; ++food) {
        quarters->inventory->remove(Resource::food, quarters->inventory->get(Resource::food), ResourceFlow::consumed);
        quarters->inventory->add(Resource::food, food, ResourceFlow::spawned);
        EXPECT_NEAR(extraOf(*task, *quarters), food == 1 ? 0.3 : 0.0, 1e-9) << food << " food";
    }
}

// A unit fetched from the core is taken from a fixed cell of it for each kind of goods.
TEST_F(SupplyTaskTest, TheCoreHandsOutEachKindAtItsOwnCell) {
    struct Case {
        Resource needed;
        std::size_t coreCell;
    };
    const Case cases[] = {{Resource::food, 1}, {Resource::energy, 2}, {Resource::material, 3}};
    for (const Case& c : cases) {
        BaseTask* task = nullptr;
        Room* home = nullptr;
        if (c.needed == Resource::food) {
            home = built(CellType::barrack, 7, 6);
            home->inventory->setMax(Resource::food, 2);
            task = BaseTask::make<SupplyKitchenTask>(&worker(), &h_.station());
        } else {
            // A corridor costs one energy and one material: the other one is there already.
            home = place(CellType::floor, 7, 6);
            const Resource other = c.needed == Resource::energy ? Resource::material : Resource::energy;
            home->inventory->add(other, 1, ResourceFlow::spawned);
            task = BaseTask::make<ConstructionTask>(&worker(), &h_.station());
        }
        EXPECT_EQ(task->homeRoom, home) << resourceName(c.needed);
        EXPECT_EQ(task->sourceRoom, &core()) << resourceName(c.needed);
        EXPECT_EQ(task->targetCell, core().cellsOrdered()[c.coreCell]) << resourceName(c.needed);
        h_.remove(home);
    }
}

// A builder holding energy that no site needs puts it into the core and, in the same plan, goes
// for what the site still needs.
TEST_F(SupplyTaskTest, AUnitNoHomeTakesGoesBackBeforeTheNextIsPlanned) {
    Room* site = place(CellType::floor, 7, 6);
    site->inventory->add(Resource::energy, 1, ResourceFlow::spawned);
    Minion& minion = worker();
    minion.pickUp(Resource::energy, *core().inventory);
    const int coreEnergy = core().inventory->get(Resource::energy);

    auto* task = BaseTask::make<ConstructionTask>(&minion, &h_.station());
    EXPECT_EQ(minion.carrying, Resource::empty);
    EXPECT_EQ(core().inventory->get(Resource::energy), coreEnergy + 1);
    EXPECT_EQ(task->targetResource(), Resource::material);
    EXPECT_EQ(task->homeRoom, site);
    EXPECT_EQ(task->targetCell, core().cellsOrdered()[3]);
}

// A unit the job does not handle at all (a food server holding energy; only a save hands it one)
// goes back at once instead of being carried to a home that cannot take it.
TEST_F(SupplyTaskTest, AUnitTheJobDoesNotHandleGoesBackAtOnce) {
    Room* quarters = built(CellType::barrack, 7, 6);
    quarters->inventory->setMax(Resource::food, 2);
    Minion& minion = worker();
    minion.pickUp(Resource::energy, *core().inventory);
    auto* task = BaseTask::make<SupplyKitchenTask>(&minion, &h_.station());
    EXPECT_EQ(minion.carrying, Resource::empty);
    EXPECT_EQ(core().inventory->get(Resource::energy), Settings::START_ENERGY);
    EXPECT_EQ(task->homeRoom, quarters);
    EXPECT_EQ(task->targetCell, core().cellsOrdered()[1]) << "food for the quarters next";
}

// A job on its way to fetch plans anew in the very frame its source runs out of the goods, long
// before its cycle ends; one already carrying the goods keeps its plan.
TEST_F(SupplyTaskTest, AnEmptiedSourceIsLeftAtOnceUnlessTheUnitIsInHand) {
    for (const bool carrying : {false, true}) {
        SCOPED_TRACE(carrying ? "carrying" : "on the way to fetch");
        Room* site = place(CellType::floor, 7, 6);
        Minion& minion = worker();
        auto* task = BaseTask::make<ConstructionTask>(&minion, &h_.station());
        ASSERT_EQ(task->homeRoom, site);
        ASSERT_EQ(task->sourceRoom, &core());
        const Resource needed = task->targetResource();
        if (carrying) minion.pickUp(needed, *core().inventory);
        const int kept = holds(core(), needed);
        core().inventory->remove(needed, kept, ResourceFlow::consumed);

        task->update(0.01, false);
        ASSERT_GT(task->recalcCooldown, 0) << "the cycle is not over";
        if (carrying) {
            EXPECT_EQ(task->sourceRoom, &core());
            EXPECT_EQ(task->targetResource(), needed);
        } else {
            EXPECT_TRUE(task->sourceRoom == nullptr || task->sourceRoom->inventory->has(task->targetResource()))
                << "no plan keeps fetching from a source without the goods";
        }
        minion.returnCarriedResource();
        core().inventory->add(needed, kept, ResourceFlow::spawned);
        h_.remove(site);
    }
}

// A builder's delivery plans twice: once as every delivery does and once more for the site, so
// both rooms of the new plan gain activity twice.
TEST_F(SupplyTaskTest, ADeliveryToASitePlansTwice) {
    Room* site = place(CellType::floor, 7, 6);
    Minion& minion = worker();
    auto* task = BaseTask::make<ConstructionTask>(&minion, &h_.station());
    ASSERT_EQ(task->homeRoom, site);
    minion.pickUp(task->targetResource(), *core().inventory);
    site->activity = 0;
    core().activity = 0;

    task->arriveAtHome();
    EXPECT_EQ(minion.carrying, Resource::empty);
    ASSERT_EQ(task->homeRoom, site) << "the corridor still waits for its other goods";
    ASSERT_EQ(task->sourceRoom, &core());
    EXPECT_DOUBLE_EQ(site->activity, 2 * Settings::ROOM_ACTIVITY_ADD_HOME);
    EXPECT_DOUBLE_EQ(core().activity, 2 * Settings::ROOM_ACTIVITY_ADD_SOURCE);
}

// Food service starts every plan from food: quarters that wait for food come before the kitchen
// it served last.
TEST_F(SupplyTaskTest, FoodServiceAlwaysStartsFromFood) {
    Room* kitchen = built(CellType::kitchen, 4, 9);
    built(CellType::garden, 1, 6)->inventory->add(Resource::rawfood, 2, ResourceFlow::spawned);
    Room* quarters = built(CellType::barrack, 7, 6);
    quarters->inventory->setMax(Resource::food, 0);  // not producing
    auto* task = BaseTask::make<SupplyKitchenTask>(&worker(), &h_.station());
    ASSERT_EQ(task->homeRoom, kitchen);
    ASSERT_EQ(task->targetResource(), Resource::rawfood);

    quarters->inventory->setMax(Resource::food, 2);
    task->recalculate();
    EXPECT_EQ(task->homeRoom, quarters);
    EXPECT_EQ(task->targetResource(), Resource::food);
}

// An instant builder passes over corridors, walks to the room, completes it without deliveries
// and dies there.
TEST_F(SupplyTaskTest, TheInstantBuilderCompletesARoomAndDies) {
    Room* corridor = place(CellType::floor, 1, 6);
    auto* builder = WorldArena::make<InstaBuilder>(&h_.station(), core().doorstep);
    h_.station().addMinion(builder);
    EXPECT_EQ(builder->task->homeRoom, nullptr) << "never a corridor";
    EXPECT_FALSE(builder->task->active());

    Room* reactor = place(CellType::reactor, 7, 6);
    h_.runUntil([&] { return builder->task->homeRoom == reactor; }, 3);
    EXPECT_NE(dynamic_cast<InstantConstructionTask*>(builder->task), nullptr);
    EXPECT_EQ(builder->task->targetCell, reactor->entrance) << "its source is its home";
    const int energy = core().inventory->get(Resource::energy);
    h_.runUntil([&] { return reactor->constructed(); }, 30);
    h_.frame();
    EXPECT_FALSE(builder->isAlive());
    EXPECT_EQ(h_.effects().count(Sfx::instabuilder_die), 1);
    EXPECT_EQ(core().inventory->get(Resource::energy), energy) << "nothing was delivered";
    EXPECT_FALSE(corridor->constructed());
    EXPECT_EQ(h_.station().numMinions, 2);
}

}  // namespace
}  // namespace bh

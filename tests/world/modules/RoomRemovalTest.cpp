// Rooms taken down while the economy runs: crews standing in them, walking through them, working
// for them or fetching from them, and an extractor beside a field another extractor shares. The
// harness checks every invariant and the resource books in every frame; each case also checks
// where the room's stock, the carried units and the refund went.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "support/EconomyFixture.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/BarrackModule.h"
#include "world/modules/HarvesterModule.h"
#include "world/tasks/BaseTask.h"

namespace bh {
namespace {

class RoomRemovalTest : public test::EconomyFixture {
protected:
    Inventory& core() const { return *h_.station().core->inventory; }
    int refundOf(int priceAmount) const {
        return static_cast<int>(std::floor(priceAmount * Settings::SELL_ROOM_RETURN_RATIO));
    }
    // Frees room in the core for what comes back (the start stock fills it).
    void spendCoreStock() {
        for (const Resource r : {Resource::energy, Resource::material, Resource::food}) {
            core().remove(r, core().get(r) / 2, ResourceFlow::consumed);
        }
    }
    bool standsIn(const Minion& minion, const Room& room) const { return room.contains(minion.currentCell); }
    bool anyoneIn(const Room& room) const {
        for (const Minion* minion : h_.minions()) {
            if (standsIn(*minion, room)) return true;
        }
        return false;
    }
};

TEST_F(RoomRemovalTest, ABuiltRoomWithItsCrewInsideHandsItsStockAndARefundToTheCore) {
    Room* reactor = built(CellType::reactor, 7, 6);
    ASSERT_NE(reactor, nullptr);
    spendCoreStock();
    assign(TaskType::reactor, 2);
    h_.runUntil([&] { return holds(*reactor, Resource::energy) >= 2 && anyoneIn(*reactor); }, 120);
    const int energy = core().get(Resource::energy);
    const int material = core().get(Resource::material);
    const int stock = holds(*reactor, Resource::energy);

    h_.remove(reactor);
    EXPECT_EQ(core().get(Resource::energy), energy + stock + refundOf(reactor->price.energy));
    EXPECT_EQ(core().get(Resource::material), material + refundOf(reactor->price.material));
    EXPECT_EQ(h_.effects().count(Sfx::room_sell), 1);
    for (const Minion* minion : h_.minions()) {
        EXPECT_FALSE(standsIn(*minion, *reactor));
        EXPECT_NE(minion->task->homeRoom, reactor);
    }
    h_.runSeconds(10);
    EXPECT_EQ(record(TaskType::reactor).active.size() + record(TaskType::reactor).inactive.size(), 0u)
        << "no reactor left: the engineers went idle";
}

// An unfinished room refunds nothing: its deliveries and the units on their way come back whole.
TEST_F(RoomRemovalTest, AConstructionSiteSendsItsDeliveriesAndTheLoadsOnTheirWayBack) {
    Room* site = place(CellType::barrack, 7, 6);
    ASSERT_NE(site, nullptr);
    h_.frame();
    assign(TaskType::construction, 2);
    const auto carrying = [&] {
        for (const Minion* minion : h_.minions()) {
            if (minion->carrying != Resource::empty) return true;
        }
        return false;
    };
    h_.runUntil([&] { return holds(*site, Resource::material) + holds(*site, Resource::energy) >= 3 && carrying(); },
                120);
    int coreTotal = 0;
    int inFlight = 0;
    for (const Resource r : {Resource::energy, Resource::material, Resource::food}) {
        coreTotal += core().get(r) + holds(*site, r);
    }
    for (const Minion* minion : h_.minions()) inFlight += minion->carrying != Resource::empty ? 1 : 0;

    h_.remove(site);
    int after = 0;
    for (const Resource r : {Resource::energy, Resource::material, Resource::food}) after += core().get(r);
    EXPECT_EQ(after, coreTotal + inFlight) << "delivered and carried units are back, nothing refunded";
    EXPECT_EQ(h_.effects().count(Sfx::room_build_cancel), 1);
    for (const Minion* minion : h_.minions()) EXPECT_EQ(minion->carrying, Resource::empty);
    h_.runSeconds(10);
}

// A corridor the crew walks through to its reactor comes down under their feet: they reappear at
// the core's entrance, and the reactor beyond, unreachable now, keeps its crew standing.
TEST_F(RoomRemovalTest, ACorridorWalkedThroughComesDownUnderTheCrewsFeet) {
    Room* corridor = built(CellType::floor, 7, 6);
    ASSERT_NE(corridor, nullptr);
    Room* reactor = built(CellType::reactor, 9, 6);
    ASSERT_NE(reactor, nullptr);
    assign(TaskType::reactor, 2);
    h_.runUntil([&] { return anyoneIn(*corridor); }, 30);

    std::vector<const Minion*> inside;
    for (const Minion* minion : h_.minions()) {
        if (standsIn(*minion, *corridor)) inside.push_back(minion);
    }
    h_.remove(corridor);
    const Cell* entrance = h_.station().core->entrance;
    for (const Minion* minion : inside) {
        EXPECT_EQ(minion->currentCell, entrance);
        EXPECT_FALSE(minion->hasPath());
    }
    h_.runSeconds(10);
    for (const Minion* minion : h_.minions()) {
        EXPECT_NE(minion->currentCell, nullptr);
        EXPECT_FALSE(standsIn(*minion, *reactor)) << "no route leads there any more";
    }
    EXPECT_TRUE(h_.station().get(entrance->x, entrance->y) == entrance);
}

// Food service between gardens, a kitchen and quarters: the quarters go while they hold food for a
// minion in production, then the kitchen while the crew works for it.
TEST_F(RoomRemovalTest, TheFoodChainLosesItsQuartersAndThenItsKitchen) {
    Room* garden = built(CellType::garden, 1, 6);
    Room* kitchen = built(CellType::kitchen, 4, 9);
    Room* quarters = built(CellType::barrack, 5, 3);
    ASSERT_TRUE(garden != nullptr && kitchen != nullptr && quarters != nullptr);
    h_.frame();
    assign(TaskType::supply, 2);
    // Food in the core, in hands and in the kitchen, which removals only move.
    const auto foodAbout = [&] {
        int food = core().get(Resource::food) + holds(*kitchen, Resource::food);
        for (const Minion* minion : h_.minions()) food += minion->carrying == Resource::food ? 1 : 0;
        return food;
    };

    auto* production = dynamic_cast<BarrackModule*>(quarters->module);
    ASSERT_NE(production, nullptr);
    h_.runUntil([&] { return production->producingMinion && holds(*quarters, Resource::food) == 1; }, 60);
    const int food = foodAbout() + holds(*quarters, Resource::food);
    const int crew = h_.station().numMinions;
    h_.remove(quarters);
    EXPECT_EQ(foodAbout(), food) << "the food for the minion in production went to the core";
    h_.runSeconds(10);
    EXPECT_EQ(h_.station().numMinions, crew) << "no quarters, no new minion";

    const auto workingFor = [&](const Room* room) {
        for (const Minion* minion : h_.minions()) {
            if (minion->worksFor(*room)) return true;
        }
        return false;
    };
    h_.runUntil([&] { return workingFor(kitchen) && holds(*kitchen, Resource::rawfood) > 0; }, 60);
    const int rawFood = holds(*kitchen, Resource::rawfood);
    const double lostBefore = h_.ledger().total(ResourceFlow::removalLoss, Resource::rawfood);
    const int foodBefore = foodAbout();
    h_.remove(kitchen);
    EXPECT_EQ(h_.ledger().total(ResourceFlow::removalLoss, Resource::rawfood), lostBefore - rawFood)
        << "raw food is lost";
    EXPECT_EQ(foodAbout(), foodBefore) << "food goes to the core";
    EXPECT_FALSE(workingFor(kitchen));
    h_.runSeconds(10);
}

// Two extractors mine the field; one is taken down and the other carries on with the field alone.
TEST_F(RoomRemovalTest, AnExtractorSharingItsFieldComesDown) {
    Room* first = built(CellType::harvester, 7, 7);
    Room* second = built(CellType::harvester, 5, 9);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    auto* survivor = dynamic_cast<HarvesterModule*>(second->module);
    ASSERT_NE(survivor, nullptr);
    ASSERT_NE(survivor->source, nullptr);
    h_.runSeconds(30);
    const int extracted = h_.station().materialsExtracted;
    EXPECT_EQ(extracted, 2);

    h_.remove(first);
    h_.runSeconds(26);
    EXPECT_EQ(h_.station().materialsExtracted, extracted + 1);
    EXPECT_EQ(holds(*second, Resource::material), 2);
}

}  // namespace
}  // namespace bh

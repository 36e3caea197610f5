// Whole economies on small stations, with the per-frame invariants and the resource books on:
// construction crews build a room from the core's stock, an extractor mines its field, food
// service feeds quarters that make new crew up to their limit, researchers decode a monolith, and
// a weapons room arms its crew.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Settings.h"
#include "support/EconomyFixture.h"
#include "support/SimHarness.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/ResourceCell.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/BarrackModule.h"
#include "world/modules/HarvesterModule.h"
#include "world/modules/MonolithModule.h"
#include "world/modules/ReactorModule.h"
#include "world/modules/WeaponModule.h"
#include "world/tasks/TaskManager.h"

namespace bh {
namespace {

// Adds nothing to the fixture; every test here works through its harness h_ and its helpers place,
// built, assign, holds and record.
class EconomyScenarioTest : public test::EconomyFixture {};

// The reactor is only placed, not built, so the builders must carry its whole price out of the
// core before it counts as constructed.
TEST_F(EconomyScenarioTest, TwoBuildersBuildAReactorFromTheCoresStock) {
    Room* core = h_.station().core;
    ASSERT_EQ(holds(*core, Resource::energy), Settings::START_ENERGY);
    Room* reactor = place(CellType::reactor, 7, 6);
    ASSERT_NE(reactor, nullptr);
    h_.frame();
    assign(TaskType::construction, 2);
    // Sounds are counted from here on, so any completion sound played while the station was set up
    // does not enter the check.
    const int soundsBefore = h_.effects().count(Sfx::room_build_complete);

    h_.runUntil([reactor] { return reactor->constructed(); }, 120);
    // The core loses exactly the reactor's energy and material price and keeps all its food, so no
    // unit was lost or taken twice on the way.
    EXPECT_EQ(holds(*core, Resource::energy), Settings::START_ENERGY - reactor->price.energy);
    EXPECT_EQ(holds(*core, Resource::material), Settings::START_MATERIAL - reactor->price.material);
    EXPECT_EQ(holds(*core, Resource::food), Settings::START_FOOD);
    EXPECT_EQ(h_.effects().count(Sfx::room_build_complete), soundsBefore + 1);
    EXPECT_NE(dynamic_cast<ReactorModule*>(reactor->module), nullptr);
    // The ledger books the price built in as a negative flow, which is why the expected total is
    // the negated energy price.
    EXPECT_EQ(h_.ledger().total(ResourceFlow::builtIn, Resource::energy), -reactor->price.energy);

    // Nothing is left to build: the builders stand without a target, and stay so.
    h_.runSeconds(5);
    // Both builders end on the construction record's inactive list.
    EXPECT_EQ(record(TaskType::construction).inactive.size(), 2u);
    // The completion sound is still counted once, so the finished reactor was not completed a
    // second time.
    EXPECT_EQ(h_.effects().count(Sfx::room_build_complete), soundsBefore + 1);
}

TEST_F(EconomyScenarioTest, AnExtractorMinesOneUnitPerCycleUntilItsStoreIsFull) {
    Room* extractor = built(CellType::harvester, 7, 7);
    ASSERT_NE(extractor, nullptr);
    auto* module = dynamic_cast<HarvesterModule*>(extractor->module);
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->source, nullptr);
    // The field's value is read before mining, so the check below can show that each unit mined
    // came out of this field.
    const int fieldBefore = module->source->value();

    std::vector<double> mined;
    int extracted = h_.station().materialsExtracted;
    const int start = h_.frameNumber();
    // The loop runs 130 s at 60 frames a second. It records the time of each change of
    // materialsExtracted. Expected times are about 25, 50, 75 and 100 s, and then nothing more
    // because the store is full.
    while (h_.frameNumber() - start < 130 * 60) {
        h_.frame();
        if (h_.station().materialsExtracted == extracted) continue;
        extracted = h_.station().materialsExtracted;
        mined.push_back((h_.frameNumber() - start) / 60.0);
    }
    // One unit every 25 s until the store holds its 4; then it waits for a carrier.
    ASSERT_EQ(mined.size(), 4u);
    // The gaps must be 25 s, give or take 1.5 frames.
    for (std::size_t k = 1; k < mined.size(); ++k) EXPECT_NEAR(mined[k] - mined[k - 1], 25.0, 1.5 / 60) << k;
    EXPECT_EQ(holds(*extractor, Resource::material), Settings::MAX_MATERIAL);
    EXPECT_EQ(module->source->value(), fieldBefore - 4);
    // The info text carries a trailing space, and the count in it follows the field's value.
    EXPECT_EQ(module->info(), std::to_string(fieldBefore - 4) + " material remaining in field ");
    EXPECT_EQ(h_.ledger().total(ResourceFlow::mined, Resource::material), 4);
}

// Gardens, a kitchen and quarters make food service available; one server carries the core's food
// to the quarters, which make new minions up to their limit of 4; a second quarters room raises it
// to 6.
TEST_F(EconomyScenarioTest, FoodServiceFeedsQuartersThatGrowTheCrewUpToTheirLimit) {
    ASSERT_NE(built(CellType::garden, 1, 6), nullptr);
    ASSERT_NE(built(CellType::kitchen, 4, 9), nullptr);
    Room* quarters = built(CellType::barrack, 5, 3);
    ASSERT_NE(quarters, nullptr);
    h_.frame();
    assign(TaskType::supply, 1);

    // The start crew is 2, so the first minion made brings the count to 3.
    h_.runUntil([&] { return h_.station().numMinions == 3; }, 60);
    EXPECT_EQ(h_.effects().count(Sfx::minion_spawn), 3) << "the start crew and the new minion";
    h_.runUntil([&] { return h_.station().numMinions == 4; }, 60);
    h_.runSeconds(30);
    EXPECT_EQ(h_.station().numMinions, 4) << "one quarters room: 2 + 2";
    auto* module = dynamic_cast<BarrackModule*>(quarters->module);
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(module->producingMinion);
    EXPECT_EQ(module->info(), "at maximum capacity ");
    // Two new minions at 2 food each take 4 food from the core.
    EXPECT_EQ(holds(*h_.station().core, Resource::food), Settings::START_FOOD - 4);

    // A second quarters room raises the limit from 2 + 2 to 2 + 4.
    ASSERT_NE(built(CellType::barrack, 7, 6), nullptr);
    h_.runUntil([&] { return h_.station().numMinions == 6; }, 90);
    h_.runSeconds(30);
    EXPECT_EQ(h_.station().numMinions, 6) << "two quarters rooms: 2 + 4";
    EXPECT_EQ(holds(*h_.station().core, Resource::food), 0);
    // Four minions made at 2 food each book -8 as consumed food.
    EXPECT_EQ(h_.ledger().total(ResourceFlow::consumed, Resource::food), -8);
}

TEST_F(EconomyScenarioTest, ThreeResearchersDecodeAMonolithAndItsUpgradeComesOnceOnly) {
    MonolithRoom* monolith = nullptr;
    // Every room is scanned, and the last monolith found is the one kept.
    for (Room* room : h_.station().rooms) {
        if (auto* found = dynamic_cast<MonolithRoom*>(room)) monolith = found;
    }
    ASSERT_NE(monolith, nullptr);
    ASSERT_EQ(monolith->upgrade, Upgrade::instantCrew);
    ASSERT_FALSE(monolith->entrance->enemy) << "reached through the corridors when the core was finished";
    // A third minion is added so that three can take the research task.
    h_.addMinion(h_.station().core->doorstep);
    h_.frame();
    assign(TaskType::research, 3);
    auto* module = dynamic_cast<MonolithModule*>(monolith->module);
    ASSERT_NE(module, nullptr);

    h_.runUntil([&] { return module->_unlocked; }, 400);
    EXPECT_EQ(module->progress, 1.0);
    EXPECT_EQ(module->info(), *Settings::getUpgradeDescription(Upgrade::instantCrew) + " \nunlocked ");
    EXPECT_TRUE(h_.station().upgrades[static_cast<std::size_t>(Upgrade::instantCrew)]);
    h_.runSeconds(10);
    // The start crew of 2, the added minion, and the crew the upgrade grants.
    EXPECT_EQ(h_.minions().size(), 3u + Settings::INSTANT_CREW_COUNT);
    EXPECT_EQ(h_.effects().count(Sfx::monolith_unlock), 1);
    EXPECT_FALSE(h_.tasks().isAvailable(TaskType::research)) << "a decoded monolith offers no research";
    EXPECT_TRUE(record(TaskType::research).inactive.empty()) << "the researchers were sent to idle";

    // After the game is saved and loaded, an unlocked monolith must not grant its upgrade again.
    h_.saveAndLoad();
    h_.runSeconds(20);
    EXPECT_EQ(h_.minions().size(), 3u + Settings::INSTANT_CREW_COUNT) << "no second crew after a load";
    EXPECT_EQ(h_.effects().count(Sfx::monolith_unlock), 1);
    int granted = 0;
    // The grant is counted by its log line, so a second grant after the load would show here even
    // if the crew count matched.
    for (const std::string& line : h_.log()) granted += line.ends_with("got upgrade: instantCrew") ? 1 : 0;
    EXPECT_EQ(granted, 1);
}

TEST_F(EconomyScenarioTest, AWeaponsRoomArmsTwoDefendersAndNoThird) {
    Room* weapons = built(CellType::weapon, 7, 6);
    ASSERT_NE(weapons, nullptr);
    // A third minion is added so that one more comes than the room's two places.
    h_.addMinion(h_.station().core->doorstep);
    h_.frame();
    assign(TaskType::weapons, 3);
    h_.runSeconds(20);

    int armed = 0;
    for (const Minion* minion : h_.minions()) armed += minion->armed ? 1 : 0;
    EXPECT_EQ(armed, 2);
    EXPECT_EQ(h_.effects().count(Sfx::minion_pickup_weapon), 2);
    EXPECT_EQ(record(TaskType::weapons).inactive.size(), 1u) << "the third finds no place";
    // The info text reports the two places taken.
    EXPECT_EQ(weapons->module->info(), "manned (2 of 2) ");
}

}  // namespace
}  // namespace bh

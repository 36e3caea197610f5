// The production cycle every module runs, and the crew count of the counted modules.

#include <gtest/gtest.h>

#include <vector>

#include "support/EconomyFixture.h"
#include "world/actors/Minion.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/ReactorModule.h"
#include "world/modules/WeaponModule.h"
#include "world/tasks/IdleTask.h"

namespace bh {
namespace {

class ModuleCycleTest : public test::EconomyFixture {};

// A reactor (0.025 per second, energy up to 4) through the cycle's edges; the module is updated by
// hand, the room's update plays no part.
TEST_F(ModuleCycleTest, TheCycleEdges) {
    struct Case {
        const char* what;
        int energyHeld;
        double progress;  // set before
        double pushed;    // addProgress before the update; 0 for none
        double dt;
        int made;  // units produced in the update
        double progressAfter;
    };
    const Case cases[] = {
        {"exactly 1 does not complete", 0, 0.0, 1.0, 0.0, 0, 1.0},
        {"just over 1 completes once and keeps the rest", 0, 1.0, 0.0, 2.0, 1, 0.05},
        {"passing 2 completes twice in one update", 0, 0.0, 2.5, 0.0, 2, 0.5},
        {"a long frame completes as often as it passes 1", 0, 0.5, 0.0, 110.0, 3, 0.25},
        {"no second look: the second unit is cut off at the maximum", 3, 2.5, 0.0, 0.0, 2, 0.5},
        {"a full store freezes the progress", 4, 0.7, 0.0, 10.0, 0, 0.7},
        {"and the push is refused while it cannot progress", 4, 0.7, 0.5, 0.0, 0, 0.7},
    };
    for (const Case& c : cases) {
        Room* reactor = built(CellType::reactor, 7, 6);
        ASSERT_NE(reactor, nullptr);
        auto& module = dynamic_cast<ReactorModule&>(*reactor->module);
        reactor->inventory->add(Resource::energy, c.energyHeld, ResourceFlow::spawned);
        module.progress = c.progress;
        if (c.pushed != 0) module.addProgress(c.pushed);
        const long before = h_.ledger().total(ResourceFlow::produced, Resource::energy);
        module.update(c.dt);
        EXPECT_EQ(h_.ledger().total(ResourceFlow::produced, Resource::energy) - before, c.made) << c.what;
        EXPECT_NEAR(module.progress, c.progressAfter, 1e-12) << c.what;
        h_.remove(reactor);
    }
}

// Taking a unit out of a full store lets the cycle go on from where it stood.
TEST_F(ModuleCycleTest, AFrozenCycleGoesOnFromWhereItStood) {
    Room* reactor = built(CellType::reactor, 7, 6);
    auto& module = dynamic_cast<ReactorModule&>(*reactor->module);
    reactor->inventory->add(Resource::energy, 4, ResourceFlow::spawned);
    module.progress = 0.9;
    h_.runSeconds(30);
    EXPECT_EQ(module.progress, 0.9);
    EXPECT_FALSE(module.active());
    reactor->inventory->remove(Resource::energy, 1, ResourceFlow::consumed);
    EXPECT_TRUE(module.active());
    h_.runSeconds(4.1);  // 0.9 + 4.1 x 0.025 passes 1
    EXPECT_EQ(reactor->inventory->get(Resource::energy), 4);
    EXPECT_LT(module.progress, 0.01);
}

// The weapons module drains at 0.3 per second, down to 0 and no further.
TEST_F(ModuleCycleTest, ANegativeSpeedDrainsToZeroAndStops) {
    Room* weapons = built(CellType::weapon, 7, 6);
    auto& module = dynamic_cast<WeaponModule&>(*weapons->module);
    module.progress = 0.5;
    module.update(1.0);
    EXPECT_DOUBLE_EQ(module.progress, 0.2);
    module.update(1.0);
    EXPECT_EQ(module.progress, 0.0);
    module.update(1.0);
    EXPECT_EQ(module.progress, 0.0);
}

// Counted modules count every 2 s while charged and at every push; at 0 the count stands.
TEST_F(ModuleCycleTest, ACountedModuleCountsWhileChargedAndAtEveryPush) {
    Room* weapons = built(CellType::weapon, 7, 6);
    auto& module = dynamic_cast<WeaponModule&>(*weapons->module);
    assign(TaskType::weapons, 2);
    h_.runUntil([&] { return module.minionCount == 2; }, 20);

    // The defenders leave while the charge is out: the count stands until the next push.
    for (Minion* minion : h_.minions()) minion->setTask(BaseTask::make<IdleTask>(minion, &h_.station()));
    module.progress = 0;
    for (int f = 0; f < 600; ++f) module.update(1.0 / 60);
    EXPECT_EQ(module.minionCount, 2) << "no count while the progress is 0";
    module.addProgress(0.5);
    EXPECT_EQ(module.minionCount, 0) << "a push counts at once";
    EXPECT_DOUBLE_EQ(module._checkCooldown, 2.0);
}

}  // namespace
}  // namespace bh

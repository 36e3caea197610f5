// Minions: construction, walking cell by cell, boost, healing, carrying, job changes, instant
// builders. Walking tests call Minion::update with steps of 0.25 s, which add up exactly in binary,
// so "progress exactly 1" is exact.

#include <gtest/gtest.h>

#include <vector>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "support/SimHarness.h"
#include "support/WalkTask.h"
#include "world/actors/InstaBuilder.h"
#include "world/actors/Minion.h"
#include "world/actors/Shooter.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/tasks/IdleTask.h"

namespace bh {
namespace {

constexpr double kStep = 0.25;

// A core, one owned corridor cell beside it, then a long corridor eastwards.
const std::vector<std::string> kLongCorridor = {
    "...............",
    ".C#############",
    "...............",
};

// Row 2: the core and its corridor; row 3: room for a horizontal piece from the corridor's cell
// down to a lone corridor cell at its far end.
const std::vector<std::string> kBridge = {
    "...........", "...........", ".C##.......", "......#....", "...........",
};

class MinionTest : public ::testing::Test {
protected:
    // A minion on `cell` that walks at exactly one cell per second and stands on cell centres.
    Minion* steadyMinion(SimHarness& h, Cell* cell) {
        Minion* minion = h.addMinion(cell);
        minion->_speed = 1.0;
        minion->setOffset(0.0, 0.0);
        return minion;
    }
    WalkTask* walkTo(SimHarness& h, Minion& minion, Cell* goal) {
        auto* task = BaseTask::make<WalkTask>(&minion, &h.station(), goal);
        minion.setTask(task);
        return task;
    }
    static void updates(Minion& minion, int count) {
        for (int i = 0; i < count; ++i) minion.update(kStep);
    }
};

TEST_F(MinionTest, ConstructionDrawsOffsetsBoostCooldownAndSpeedInThatOrder) {
    SimHarness h(kLongCorridor);
    WorldRandom::seed(42);
    pf::Random same(42);
    const double offsetX = same.next();
    const double offsetY = same.next();
    const double cooldown = same.next();
    const double speed = same.next();

    Cell* cell = h.cellAt(5, 1);
    auto* minion = WorldArena::make<Minion>(&h.station(), cell);
    EXPECT_DOUBLE_EQ(minion->_offsetX, 0.3 * offsetX - 0.15);
    EXPECT_DOUBLE_EQ(minion->_offsetY, 0.3 * offsetY - 0.15);
    EXPECT_DOUBLE_EQ(minion->_boostCooldown, 2.0 + cooldown);
    EXPECT_DOUBLE_EQ(minion->_speed, 0.9 + 0.2 * speed);
    EXPECT_DOUBLE_EQ(minion->x, cell->x + minion->_offsetX);
    EXPECT_DOUBLE_EQ(minion->y, cell->y + minion->_offsetY);
    EXPECT_EQ(minion->carrying, Resource::empty);
    EXPECT_NE(dynamic_cast<IdleTask*>(minion->task), nullptr);
    ASSERT_NE(minion->shooter, nullptr);
    EXPECT_DOUBLE_EQ(minion->shooter->rangeSquared, 9.0);
    EXPECT_DOUBLE_EQ(minion->hp, 1.0);
    EXPECT_TRUE(minion->controllable());
}

// A new path starts with the minion's own cell: the first step is a step in place that takes as
// long as any other, and a progress of exactly 1 does not complete a step.
TEST_F(MinionTest, EveryPathStartsWithAStepInPlaceAndOnlyProgressAboveOneSteps) {
    struct Case {
        int distance;       // corridor cells from the minion to the goal
        int arrivalUpdate;  // the update (of 0.25 s) in which it arrives
    };
    for (const Case c : {Case{0, 6}, Case{1, 10}, Case{3, 18}}) {
        SimHarness h(kLongCorridor);
        Cell* start = h.cellAt(5, 1);
        Minion* minion = steadyMinion(h, start);
        WalkTask* task = walkTo(h, *minion, h.cellAt(5 + c.distance, 1));

        minion->update(kStep);  // makes the path, does not move
        ASSERT_EQ(minion->_path.size(), static_cast<std::size_t>(c.distance + 1)) << c.distance;
        EXPECT_EQ(minion->_progress, 0.0);
        updates(*minion, 4);  // progress exactly 1: still on the first step
        EXPECT_EQ(minion->_progress, 1.0);
        EXPECT_EQ(minion->currentCell, start);
        EXPECT_EQ(minion->x, start->x) << "the step in place ends where it began";
        EXPECT_EQ(task->homeArrivals + task->replans, 1) << "only the first plan so far";

        updates(*minion, c.arrivalUpdate - 1 - 5);
        const int replansBefore = task->replans;
        EXPECT_EQ(minion->_path.empty(), false) << c.distance;
        minion->update(kStep);
        EXPECT_EQ(minion->currentCell, h.cellAt(5 + c.distance, 1)) << c.distance;
        EXPECT_TRUE(minion->_path.empty()) << c.distance;
        EXPECT_EQ(task->replans, replansBefore + 1) << "a corridor is no room: arrival re-plans";
    }
}

// When the job's cycle runs out, a minion standing still makes it plan anew even though it has a
// target; one walking a path leaves an active job's plan alone.
TEST_F(MinionTest, AStandingMinionForcesTheReplanAtTheEndOfTheCycle) {
    for (const bool walking : {false, true}) {
        SCOPED_TRACE(walking ? "walking" : "standing");
        SimHarness h(kLongCorridor);
        Minion* minion = steadyMinion(h, h.cellAt(4, 1));
        WalkTask* task = walkTo(h, *minion, h.cellAt(12, 1));
        if (walking) minion->update(kStep);  // makes the path
        ASSERT_EQ(minion->hasPath(), walking);
        ASSERT_TRUE(task->active());
        task->recalcCooldown = 0.1;
        const int replans = task->replans;
        minion->update(kStep);
        EXPECT_EQ(task->replans, walking ? replans : replans + 1);
    }
}

TEST_F(MinionTest, PositionMovesLinearlyBetweenCellsAndStandsOnTheNextAtProgressOne) {
    SimHarness h(kLongCorridor);
    Cell* start = h.cellAt(5, 1);
    Minion* minion = steadyMinion(h, start);
    minion->setOffset(0.1, -0.05);
    walkTo(h, *minion, h.cellAt(7, 1));
    // The path, then the step in place, which completes in the 6th update (its position is not
    // drawn again after stepping).
    updates(*minion, 6);
    const std::vector<double> expected = {0.0, 0.5, 0.75, 1.0};
    for (std::size_t k = 0; k < expected.size(); ++k) {
        if (k > 0) minion->update(kStep);
        EXPECT_DOUBLE_EQ(minion->x, start->x + expected[k] + 0.1) << k;
        EXPECT_DOUBLE_EQ(minion->y, start->y - 0.05) << k;
        EXPECT_EQ(minion->currentCell, start) << "the step completes only above 1";
    }
    minion->update(kStep);
    EXPECT_EQ(minion->currentCell, h.cellAt(6, 1));
    EXPECT_DOUBLE_EQ(minion->x, start->x + 1.1);
}

// A job that loses its target, or moves it, cuts the path to the step under way: the minion
// finishes that step, arrives there, and its job plans anew.
TEST_F(MinionTest, ACancelledPathEndsWithAnArrivalAtTheCellBeingWalkedTo) {
    struct Case {
        const char* what;
        int newGoalColumn;  // -1: no target at all
    };
    for (const Case c : {Case{"the target is dropped", -1}, Case{"the target moves along the same row", 12}}) {
        SimHarness h(kLongCorridor);
        Minion* minion = steadyMinion(h, h.cellAt(4, 1));
        WalkTask* task = walkTo(h, *minion, h.cellAt(9, 1));
        updates(*minion, 11);  // on the way from column 5 to column 6, half done
        ASSERT_EQ(minion->currentCell, h.cellAt(5, 1)) << c.what;
        ASSERT_DOUBLE_EQ(minion->_progress, 0.5) << c.what;

        task->goal = c.newGoalColumn < 0 ? nullptr : h.cellAt(c.newGoalColumn, 1);
        task->targetCell = task->goal;
        const int replans = task->replans;
        minion->update(kStep);
        ASSERT_EQ(minion->_path.size(), 1u) << c.what;
        updates(*minion, 2);
        EXPECT_EQ(minion->currentCell, h.cellAt(6, 1)) << c.what;
        EXPECT_EQ(task->replans, replans + 1) << c.what << ": the arrival re-plans";
        if (c.newGoalColumn < 0) {
            EXPECT_FALSE(minion->hasPath()) << c.what;
        } else {
            minion->update(kStep);
            EXPECT_EQ(minion->_path.back().x, h.cellAt(c.newGoalColumn, 1)->x) << c.what << ": walks on";
        }
    }
}

// A room taken down under the crew: a minion about to step into it, one standing in it and one
// whose job's home it was.
TEST_F(MinionTest, ARemovedRoomSendsItsMinionsToTheCoreOrToANewPlan) {
    struct Case {
        const char* what;
        int startColumn, startRow;  // picture place of the minion
        int goalColumn, goalRow;    // picture place of its goal
        int updatesBefore;          // before the room goes
        int updatesAfter;
        bool endsAtCore;  // else it stays where it stood
    };
    const Case cases[] = {
        // The step in place is done; the step into the room completes 4 updates later.
        {"about to step into it", 2, 2, 6, 3, 6, 4, true},
        {"standing in it", 2, 3, 6, 3, 0, 1, true},
        {"working for it, outside", 2, 2, 4, 3, 3, 1, false},
    };
    for (const Case& c : cases) {
        SimHarness h(kBridge);
        Room* bridge = h.place(CellType::floor, 5, 1, h.positionAt(2, 3).x, h.positionAt(2, 3).y);
        ASSERT_NE(bridge, nullptr);
        h.complete(bridge);
        Cell* start = h.cellAt(c.startColumn, c.startRow);
        Minion* minion = steadyMinion(h, start);
        WalkTask* task = walkTo(h, *minion, h.cellAt(c.goalColumn, c.goalRow));
        updates(*minion, c.updatesBefore);
        ASSERT_EQ(minion->currentCell, start) << c.what;
        const int replans = task->replans;

        h.remove(bridge);
        updates(*minion, c.updatesAfter);
        Cell* expected = c.endsAtCore ? h.station().core->entrance : start;
        EXPECT_EQ(minion->currentCell, expected) << c.what;
        EXPECT_DOUBLE_EQ(minion->x, expected->x) << c.what;
        EXPECT_GT(task->replans, replans) << c.what << ": the job plans anew";
        EXPECT_TRUE(h.violations().empty()) << c.what;
    }
}

// Boosts start only with the upgrade, on a path of more than 5 cells, once the cooldown is over.
TEST_F(MinionTest, BoostNeedsTheUpgradeAndAPathOfMoreThanFiveCells) {
    struct Case {
        bool upgrade;
        int pathCells;
        bool boosts;
    };
    for (const Case c : {Case{true, 5, false}, Case{true, 6, true}, Case{false, 12, false}}) {
        SimHarness h(kLongCorridor);
        Settings::MINION_BOOST_ENABLE = c.upgrade;
        Minion* minion = steadyMinion(h, h.cellAt(2, 1));
        walkTo(h, *minion, h.cellAt(2 + c.pathCells - 1, 1));
        minion->update(kStep);
        ASSERT_EQ(static_cast<int>(minion->_path.size()), c.pathCells);
        minion->_boostCooldown = c.upgrade ? 0.0 : 0.1;  // without the upgrade it would never run down
        updates(*minion, 2);
        EXPECT_EQ(h.effects().count(Sfx::minion_boost), c.boosts ? 1 : 0) << c.pathCells;
        EXPECT_EQ(static_cast<int>(minion->_path.size()) < c.pathCells, c.boosts) << "a boost passes cells at once";
    }
}

TEST_F(MinionTest, ABoostAddsEasedProgressAndPuffsEveryFrameUntilItFallsBelowZero) {
    SimHarness h(kLongCorridor);
    Settings::MINION_BOOST_ENABLE = true;
    Minion* minion = steadyMinion(h, h.cellAt(2, 1));
    walkTo(h, *minion, h.cellAt(12, 1));
    minion->update(kStep);
    minion->_boostCooldown = 0;
    const double dt = 1.0 / 64;
    minion->update(dt);
    // Boost 1: eased 1 x 20 x dt, then the walk's own dt.
    EXPECT_DOUBLE_EQ(minion->_progress, 20 * dt + dt);
    EXPECT_DOUBLE_EQ(minion->_boost, 1 - 6.5 * dt);
    int frames = 1;
    while (minion->_boost > 0 && frames < 100) {
        minion->update(dt);
        ++frames;
    }
    EXPECT_EQ(h.effects().ofKind(RecordingWorldEffects::Kind::boostPuff).size(), static_cast<std::size_t>(frames));
    EXPECT_LT(minion->_boost, 0) << "not clamped";
    EXPECT_GE(minion->_boostCooldown, 2.0) << "a new cooldown was drawn";
}

TEST_F(MinionTest, QuadEaseInOut) {
    const std::pair<double, double> table[] = {{0, 0}, {0.25, 0.125}, {0.5, 0.5}, {0.75, 0.875}, {1, 1}};
    for (const auto& [t, eased] : table) EXPECT_DOUBLE_EQ(Minion::quadEaseInOut(t), eased) << t;
}

TEST_F(MinionTest, LivingMinionsHealAndResetDisarms) {
    SimHarness h(kLongCorridor);
    Minion* minion = steadyMinion(h, h.cellAt(5, 1));
    minion->hp = 0.5;
    minion->armed = true;
    minion->update(0.5);
    EXPECT_DOUBLE_EQ(minion->hp, 0.525);
    minion->reset(nullptr);
    EXPECT_FALSE(minion->armed);
    minion->hp = 0;
    minion->update(0.5);
    EXPECT_EQ(minion->hp, 0) << "the dead do not heal";
}

// What a minion carries goes back to its job's source room when that has room for it, else to the
// core (which cuts at its maximum).
TEST_F(MinionTest, AChangeOfJobReturnsTheLoad) {
    struct Case {
        const char* what;
        bool sourceHasRoom;
        int coreMaterial;  // when the load comes back
        int expectedSource, expectedCore;
    };
    const Case cases[] = {
        {"to its source", true, 0, 1, 0},
        {"to the core when the source is full", false, 3, 1, 4},
        {"lost at a full core", false, 10, 1, 10},
    };
    for (const Case& c : cases) {
        SimHarness h(kBridge);
        h.runSeconds(7.5);  // the core is finished and stocked
        Room* source = h.place(CellType::floor, 5, 1, h.positionAt(2, 3).x, h.positionAt(2, 3).y);
        ASSERT_NE(source, nullptr);
        Inventory& core = *h.station().core->inventory;
        Minion* minion = h.minions().front();
        minion->pickUp(Resource::material, core);
        ASSERT_EQ(minion->carrying, Resource::material);
        const int change = c.coreMaterial - core.get(Resource::material);
        if (change > 0) core.add(Resource::material, change, ResourceFlow::spawned);
        if (change < 0) core.remove(Resource::material, -change, ResourceFlow::consumed);
        if (!c.sourceHasRoom) source->inventory->add(Resource::material, 1, ResourceFlow::spawned);
        minion->task->sourceRoom = source;
        minion->setTask(BaseTask::make<IdleTask>(minion, &h.station()));
        EXPECT_EQ(minion->carrying, Resource::empty) << c.what;
        EXPECT_EQ(source->inventory->get(Resource::material), c.expectedSource) << c.what;
        EXPECT_EQ(core.get(Resource::material), c.expectedCore) << c.what;
        EXPECT_TRUE(h.violations().empty()) << c.what;
    }
}

TEST_F(MinionTest, PickingUpTakesOneUnitOnlyWhenThereIsOne) {
    SimHarness h(kLongCorridor);
    h.runSeconds(7.5);
    Minion* minion = h.minions().front();
    Inventory& core = *h.station().core->inventory;
    minion->pickUp(Resource::rawfood, core);
    EXPECT_EQ(minion->carrying, Resource::empty);
    minion->pickUp(Resource::food, core);
    EXPECT_EQ(minion->carrying, Resource::food);
    EXPECT_EQ(core.get(Resource::food), 7);
    minion->dropOff(core);
    EXPECT_EQ(core.get(Resource::food), 8);
    EXPECT_EQ(minion->carrying, Resource::empty);
    EXPECT_EQ(h.ledger().total(ResourceFlow::pickUp, Resource::food), -1 + 1);
    EXPECT_TRUE(h.violations().empty());
}

TEST_F(MinionTest, AJobChangeEndsThePathAndResetsTheWeaponButNotItsScanTimer) {
    SimHarness h(kLongCorridor);
    Minion* minion = steadyMinion(h, h.cellAt(3, 1));
    walkTo(h, *minion, h.cellAt(9, 1));
    updates(*minion, 6);
    minion->armed = true;
    minion->shooter->shootCooldown = -1;
    minion->shooter->scanCooldown = 0.3;
    minion->setTask(BaseTask::make<IdleTask>(minion, &h.station()));
    EXPECT_EQ(minion->_path.size(), 1u) << "the step under way is finished";
    EXPECT_FALSE(minion->armed);
    EXPECT_DOUBLE_EQ(minion->shooter->shootCooldown, Settings::WEAPON_RELOAD_DURATION);
    EXPECT_DOUBLE_EQ(minion->shooter->scanCooldown, 0.3);
    minion->setTask(nullptr);
    EXPECT_NE(minion->task, nullptr) << "no job is no change";
}

TEST_F(MinionTest, TheWeaponRangeIsReadWhenTheMinionIsMade) {
    SimHarness h(kLongCorridor);
    Minion* before = h.addMinion(h.cellAt(3, 1));
    Settings::WEAPON_RANGE = Settings::WEAPON_RANGE_UPGRADE;
    Minion* after = h.addMinion(h.cellAt(3, 1));
    EXPECT_DOUBLE_EQ(before->shooter->rangeSquared, 9.0);
    EXPECT_DOUBLE_EQ(after->shooter->rangeSquared, 3.3 * 3.3);
}

TEST_F(MinionTest, AnInstantBuilderIsFastUnarmedUncontrollableAndKeepsItsJob) {
    SimHarness h(kLongCorridor);
    WorldRandom::seed(5);
    auto* minion = WorldArena::make<Minion>(&h.station(), h.cellAt(4, 1));
    WorldRandom::seed(5);
    auto* builder = WorldArena::make<InstaBuilder>(&h.station(), h.cellAt(4, 1));
    EXPECT_DOUBLE_EQ(builder->_speed, 2 * minion->_speed) << "the same draws, twice as fast";
    EXPECT_EQ(builder->shooter, nullptr);
    EXPECT_FALSE(builder->controllable());

    BaseTask* job = builder->task;
    builder->setTask(BaseTask::make<IdleTask>(builder, &h.station()));
    EXPECT_EQ(builder->task, job);
    h.runSeconds(7.5);
    builder->pickUp(Resource::food, *h.station().core->inventory);
    EXPECT_EQ(builder->carrying, Resource::empty);

    h.station().addMinion(builder);
    EXPECT_EQ(h.effects().count(Sfx::instabuilder_spawn), 1);
    h.kill(*builder);
    h.frame();
    EXPECT_EQ(h.effects().count(Sfx::instabuilder_die), 1);
}

}  // namespace
}  // namespace bh

// The job totals: records, availability, demotion to idle, and the re-plan of construction jobs.

#include <gtest/gtest.h>

#include <vector>

#include "core/WorldArena.h"
#include "support/SimHarness.h"
#include "support/WalkTask.h"
#include "world/actors/InstaBuilder.h"
#include "world/actors/Minion.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/ModuleBase.h"
#include "world/tasks/IdleTask.h"
#include "world/tasks/TaskManager.h"

namespace bh {
namespace {

// A large core in a ring of corridors with a monolith to the east: room for many pieces.
const std::vector<std::string> kTaskRing = {
    "...............", "...............", "...............", "....#####......", "....#CCC#......", "....#CCC#.0....",
    "....#CCC#......", "....#####......", "...............", "...............", "...............",
};

// Each test gets a fresh harness built from kTaskRing, so rooms, minions and task records never
// carry over between tests.
class TaskManagerTest : public ::testing::Test {
protected:
    TaskManagerTest() : h_(kTaskRing) {}

    // Adds a minion at the core's doorstep with a WalkTask reporting the given kind; with a target
    // it is listed as active, without one as inactive, and only the one without a target can be
    // demoted to idle.
    Minion* minionWith(TaskType kind, bool withTarget) {
        Minion* minion = h_.addMinion(h_.station().core->doorstep);
        Cell* goal = withTarget ? h_.station().core->doorstep : nullptr;
        minion->setTask(BaseTask::make<WalkTask>(minion, &h_.station(), goal, kind));
        return minion;
    }
    // Indexes the manager's records by the kind's enum value, which works because the records come
    // in kind order; read it again after each update to see the new totals.
    const TaskRecord& record(TaskType type) const { return (*h_.tasks().tasks())[static_cast<std::size_t>(type)]; }
    // placeSomewhere may return nullptr, in which case nothing is completed and the null is passed
    // back.
    Room* builtRoom(CellType type) {
        Room* room = h_.placeSomewhere(type);
        if (room != nullptr) h_.complete(room);
        return room;
    }

    SimHarness h_;
};

TEST_F(TaskManagerTest, SixRecordsInKindOrderListingOnlyControllableMinionsByActivity) {
    Minion* walking = minionWith(TaskType::construction, true);
    Minion* waiting = minionWith(TaskType::construction, false);
    Minion* idle = h_.addMinion(h_.station().core->doorstep);
    auto* builder = WorldArena::make<InstaBuilder>(&h_.station(), h_.station().core->doorstep);
    h_.station().addMinion(builder);

    // Six records, one per entry of kTaskTypes in order; the InstaBuilder added above must not
    // appear in the idle record.
    const std::vector<TaskRecord> totals = h_.tasks().getMinionTasks();
    ASSERT_EQ(totals.size(), 6u);
    for (std::size_t k = 0; k < totals.size(); ++k) EXPECT_EQ(totals[k].task, kTaskTypes[k]);
    const TaskRecord& construction = totals[static_cast<std::size_t>(TaskType::construction)];
    EXPECT_EQ(construction.active, std::vector<Minion*>{walking});
    EXPECT_EQ(construction.inactive, std::vector<Minion*>{waiting});
    const TaskRecord& idleRecord = totals[static_cast<std::size_t>(TaskType::idle)];
    EXPECT_EQ(idleRecord.active, std::vector<Minion*>{idle}) << "the instant builder is never listed";
    EXPECT_TRUE(idleRecord.inactive.empty());
}

// Idle counts as available exactly when the previous totals listed an active idle minion (true
// before the first count).
TEST_F(TaskManagerTest, IdleAvailabilityComesFromThePreviousTotals) {
    // After a reset, idle counts as available because there are no previous totals yet.
    h_.tasks().resetTasks();
    EXPECT_TRUE(h_.tasks().isAvailable(TaskType::idle));
    // With no minions the totals hold no active idle minion, so idle turns unavailable.
    h_.tasks().update();  // nobody at all
    EXPECT_FALSE(h_.tasks().isAvailable(TaskType::idle));

    minionWith(TaskType::supply, false);  // no kitchen: sent to idle by the next count
    // First count: the supply job has no kitchen and no target, so the minion is moved to idle but
    // listed under idle's inactive minions.
    h_.tasks().update();
    EXPECT_FALSE(record(TaskType::idle).available);
    EXPECT_EQ(record(TaskType::idle).inactive.size(), 1u) << "sent to idle, listed as inactive until the next count";
    // The second count lists it as active idle, yet availability still reads the first count,
    // which had none; only the third count flips it to true.
    h_.tasks().update();
    EXPECT_FALSE(record(TaskType::idle).available) << "the count before listed no active idle minion";
    EXPECT_EQ(record(TaskType::idle).active.size(), 1u);
    h_.tasks().update();
    EXPECT_TRUE(record(TaskType::idle).available);
}

// Minions of a kind that cannot be worked go idle only once they have no target.
TEST_F(TaskManagerTest, OnlyMinionsWithoutATargetAreSentToIdle) {
    Minion* busy = minionWith(TaskType::supply, true);
    Minion* free = minionWith(TaskType::supply, false);
    // Counts CHANGE events so that the single update, which demotes one minion, is shown to fire
    // exactly once.
    int changes = 0;
    h_.tasks().addEventListener(TaskManager::CHANGE, [&](pf::Event&) { ++changes; });
    h_.tasks().update();
    EXPECT_EQ(changes, 1);
    // Both supply jobs lack a kitchen: the one with a target keeps its WalkTask, and the one
    // without gets an IdleTask bound to the same minion and station.
    EXPECT_NE(dynamic_cast<IdleTask*>(free->task), nullptr);
    EXPECT_NE(dynamic_cast<WalkTask*>(busy->task), nullptr);
    EXPECT_TRUE(record(TaskType::supply).inactive.empty());
    EXPECT_EQ(record(TaskType::supply).active, std::vector<Minion*>{busy});
    EXPECT_EQ(record(TaskType::idle).inactive, std::vector<Minion*>{free});
    EXPECT_EQ(free->task->minion, free);
    EXPECT_EQ(free->task->station, &h_.station());
}

// Cases run in order on one station and each arrange leaves its rooms standing, so later cases
// build on earlier ones: the unbuilt reactor placed for construction is the one engineering
// rejects, and gardens make supply available only because the kitchen from two cases before is
// still there.
TEST_F(TaskManagerTest, WhichKindsCanBeWorked) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        TaskType kind;
        bool available;
    };
    // The monolith comes from the '0' in kTaskRing; research availability is then toggled through
    // its entrance and module.
    MonolithRoom* monolith = nullptr;
    for (Room* room : h_.station().rooms) {
        if (auto* m = dynamic_cast<MonolithRoom*>(room)) monolith = m;
    }
    ASSERT_NE(monolith, nullptr);
    const Case cases[] = {
        {"construction needs a placed room", [] {}, TaskType::construction, false},
        {"an unbuilt reactor is enough for construction", [&] { h_.placeSomewhere(CellType::reactor); },
         TaskType::construction, true},
        {"but not for engineering", [] {}, TaskType::reactor, false},
        {"a built reactor", [&] { builtRoom(CellType::reactor); }, TaskType::reactor, true},
        {"a kitchen alone", [&] { builtRoom(CellType::kitchen); }, TaskType::supply, false},
        {"quarters do not help", [&] { builtRoom(CellType::barrack); }, TaskType::supply, false},
        {"kitchen and gardens", [&] { builtRoom(CellType::garden); }, TaskType::supply, true},
        {"a built weapons room", [&] { builtRoom(CellType::weapon); }, TaskType::weapons, true},
        {"a monolith not yet reached", [] {}, TaskType::research, false},
        {"a monolith reached", [&] { monolith->entrance->enemy = false; }, TaskType::research, true},
        {"a monolith decoded", [&] { monolith->module->progress = 1.0; }, TaskType::research, false},
        {"no other kind", [] {}, TaskType::none, false},
    };
    for (const Case& c : cases) {
        // Arrange runs before the query; cases with empty lambdas check the state that the earlier
        // cases left.
        c.arrange();
        EXPECT_EQ(h_.tasks().isAvailable(c.kind), c.available) << c.what;
    }
}

TEST_F(TaskManagerTest, JobsMadeForAKind) {
    Minion* minion = h_.addMinion(h_.station().core->doorstep);
    // getTaskInstance builds a fresh job bound to the minion and the manager's station;
    // TaskType::none yields nullptr.
    BaseTask* idle = h_.tasks().getTaskInstance(TaskType::idle, *minion);
    ASSERT_NE(dynamic_cast<IdleTask*>(idle), nullptr);
    EXPECT_EQ(idle->minion, minion);
    EXPECT_EQ(idle->station, &h_.station());
    EXPECT_EQ(h_.tasks().getTaskInstance(TaskType::none, *minion), nullptr);
}

// Prioritising a room makes every construction job plan again at once, and no other.
TEST_F(TaskManagerTest, PrioritisingReplansConstructionJobsOnly) {
    Minion* builder = minionWith(TaskType::construction, true);
    Minion* other = minionWith(TaskType::reactor, true);
    Room* room = h_.placeSomewhere(CellType::floor);
    ASSERT_NE(room, nullptr);
    // The casts hold because minionWith gave both minions WalkTasks; replans counts each re-plan
    // request.
    const int builderPlans = static_cast<WalkTask*>(builder->task)->replans;
    const int otherPlans = static_cast<WalkTask*>(other->task)->replans;
    // Prioritising sets the room's priority to 2.0 and re-plans the construction job once; the
    // reactor job's count must not move.
    h_.prioritize(room);
    EXPECT_EQ(static_cast<WalkTask*>(builder->task)->replans, builderPlans + 1);
    EXPECT_EQ(static_cast<WalkTask*>(other->task)->replans, otherPlans);
    EXPECT_EQ(room->constructionPriority, 2.0);
}

// The task picker's moves as the harness makes them: a dead minion is skipped.
TEST_F(TaskManagerTest, ThePickerSkipsDeadMinionsOfAStaleRecord) {
    Minion* first = h_.addMinion(h_.station().core->doorstep);
    Minion* second = h_.addMinion(h_.station().core->doorstep);
    // This is the only count: both minions are listed as active idle, first before second, and the
    // record is not refreshed after the kills, so the picker must pass over dead entries itself.
    h_.tasks().update();
    EXPECT_EQ(h_.pickMinion(TaskType::idle), first);
    h_.kill(*first);
    EXPECT_EQ(h_.pickMinion(TaskType::idle), second);
    h_.kill(*second);
    EXPECT_EQ(h_.pickMinion(TaskType::idle), nullptr);
}

}  // namespace
}  // namespace bh

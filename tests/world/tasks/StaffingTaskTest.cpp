// The staffing jobs: crew limits of weapons rooms and monoliths, the research laser and its sound,
// arming and healing, and engineers leaving a full reactor.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "support/EconomyFixture.h"
#include "support/WalkTask.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/ModuleBase.h"
#include "world/tasks/ReactorTask.h"
#include "world/tasks/ResearchTask.h"
#include "world/tasks/WeaponTask.h"

namespace bh {
namespace {

class StaffingTaskTest : public test::EconomyFixture {
protected:
    MonolithRoom& monolith() const {
        for (Room* room : h_.station().rooms) {
            if (auto* found = dynamic_cast<MonolithRoom*>(room)) return *found;
        }
        throw std::logic_error("the station has no monolith");
    }
    // A minion whose job (of another kind, standing) has `room` as its home.
    Minion* basedIn(Room& room, TaskType kind) {
        Minion* minion = h_.addMinion(h_.station().core->doorstep);
        auto* job = BaseTask::make<WalkTask>(minion, &h_.station(), nullptr, kind);
        minion->setTask(job);
        job->setHome(&room);
        return minion;
    }
    Minion& newcomer() { return *h_.addMinion(h_.station().core->doorstep); }
};

// A weapons room takes WEAPON_MAX_MINIONS minions based there, of whatever job; the limit is read
// at every search.
TEST_F(StaffingTaskTest, AWeaponsRoomIsFullWithItsLimitOfMinionsBasedThere) {
    struct Case {
        std::vector<TaskType> others;
        int limit;
        bool eligible;
    };
    const Case cases[] = {
        {{}, 2, true},
        {{TaskType::weapons}, 2, true},
        {{TaskType::weapons, TaskType::reactor}, 2, false},
        {{TaskType::weapons, TaskType::weapons}, 3, true},
        {{TaskType::weapons, TaskType::weapons, TaskType::idle}, 3, false},
    };
    for (const Case& c : cases) {
        Room* weapons = built(CellType::weapon, 7, 6);
        for (const TaskType kind : c.others) basedIn(*weapons, kind);
        Settings::WEAPON_MAX_MINIONS = c.limit;
        auto* task = BaseTask::make<WeaponTask>(&newcomer(), &h_.station());
        EXPECT_EQ(task->scoreHomeRoom(*weapons) >= 0, c.eligible) << c.others.size() << " of " << c.limit;
        EXPECT_EQ(task->homeRoom == weapons, c.eligible) << c.others.size() << " of " << c.limit;
        h_.remove(weapons);
        h_.frame();  // the weapons coverage is counted again
        Settings::WEAPON_MAX_MINIONS = 2;
    }
}

// A room's count of the minions based there follows every way a home comes or goes: a plan, a new
// job, a death, a new game and a load; a job made for a minion does not count its minion twice.
TEST_F(StaffingTaskTest, ARoomCountsTheMinionsBasedThereThroughTheirLives) {
    Room* weapons = built(CellType::weapon, 7, 6);
    basedIn(*weapons, TaskType::weapons);
    Minion* second = basedIn(*weapons, TaskType::reactor);
    EXPECT_EQ(weapons->homedMinions(), 2);
    auto* planning = BaseTask::make<WeaponTask>(second, &h_.station());
    EXPECT_EQ(weapons->homedMinions(), 2) << "a job that is not the minion's yet counts nowhere";
    h_.setJob(*second, BaseTask::make<ReactorTask>(second, &h_.station()));
    EXPECT_NE(second->task->homeRoom, weapons);
    EXPECT_EQ(weapons->homedMinions(), 1) << "the new job took the old one's place";
    second->task->setHome(weapons);
    EXPECT_EQ(weapons->homedMinions(), 2);
    planning->setHome(nullptr);  // a job nobody holds changes nothing
    EXPECT_EQ(weapons->homedMinions(), 2);

    h_.saveAndLoad();
    Room* loaded = nullptr;
    for (Room* room : h_.station().rooms) {
        if (room->type() == CellType::weapon) loaded = room;
    }
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->homedMinions(), 2) << "a load counts the crew again";
    for (Minion* minion : h_.station().minions) {
        if (minion->task->homeRoom == loaded) {
            h_.kill(*minion);
            break;
        }
    }
    h_.frame();
    int basedThere = 0;
    for (const Minion* minion : h_.station().minions) basedThere += minion->task->homeRoom == loaded ? 1 : 0;
    EXPECT_LT(basedThere, 2);
    EXPECT_EQ(loaded->homedMinions(), basedThere) << "the dead leave the count";
    EXPECT_EQ(h_.violations(), std::vector<std::string>{});
    h_.newGame();
    EXPECT_EQ(loaded->homedMinions(), 0) << "a new game lets the old crew go";
}

// Research goes only to an owned monolith still being decoded, with fewer than 3 other researchers;
// fewer researchers score higher: (crew - others + 1) - distance.
TEST_F(StaffingTaskTest, WhichMonolithResearchChooses) {
    MonolithRoom& room = monolith();
    Minion& researcher = newcomer();
    auto* task = BaseTask::make<ResearchTask>(&researcher, &h_.station());
    room.entrance->enemy = true;
    EXPECT_LT(task->scoreHomeRoom(room), 0) << "not yet reached";
    room.entrance->enemy = false;
    const double distance = task->scoreDistance(*researcher.currentCell, *room.entrance);
    for (int others = 0; others <= 3; ++others) {
        const auto crew = static_cast<double>(h_.station().minions.size());
        const double expected = others < Settings::RESEARCH_MAX_MINIONS ? crew - others + 1 - distance : -1.0;
        EXPECT_NEAR(task->scoreHomeRoom(room), expected, 1e-9) << others << " others";
        basedIn(room, TaskType::research);
    }
    room.module->progress = 1.0;
    room.module->addProgress(0.5);
    h_.frame();
    EXPECT_LT(task->scoreHomeRoom(room), 0) << "decoded";
}

// The laser over the phase a = age x 2.5: resting at 0 while cos a < 0, else 0.5 + 0.5 sin a; the
// width 4 p below p = 0.5, else 4 (1 - p), at most 1.
TEST_F(StaffingTaskTest, TheResearchLaserOverItsPhase) {
    struct Case {
        double phase;
        double progress;
        double width;
    };
    constexpr double pi = std::numbers::pi;
    const Case cases[] = {
        {0.0, 0.5, 1.0},
        {pi / 6, 0.75, 1.0},
        {pi / 3, 0.5 + 0.25 * std::sqrt(3.0), 4 * (0.5 - 0.25 * std::sqrt(3.0))},
        {pi, 0.0, 0.0},
        {3 * pi / 2 - 0.01, 0.0, 0.0},
        {5 * pi / 3, 0.5 - 0.25 * std::sqrt(3.0), 4 * (0.5 - 0.25 * std::sqrt(3.0))},
        {11 * pi / 6, 0.25, 1.0},
    };
    Minion& researcher = newcomer();
    auto* task = BaseTask::make<ResearchTask>(&researcher, &h_.station());
    for (const Case& c : cases) {
        researcher.age = c.phase / ResearchTask::LASER_PERIOD;
        EXPECT_NEAR(task->laserProgress(), c.progress, 1e-9) << c.phase;
        EXPECT_NEAR(task->laserWidth(), c.width, 1e-9) << c.phase;
    }
}

// The research sound plays once at the start of each sweep while the researcher works, never for a
// sweep already under way when the job began.
TEST_F(StaffingTaskTest, TheResearchSoundPlaysOncePerSweep) {
    MonolithRoom& room = monolith();  // reached when the core was finished
    Cell* spot = nullptr;
    for (Cell* cell : room.cellsOrdered()) {
        if (cell->walkable) spot = cell;
    }
    Minion* researcher = h_.addMinion(spot);
    researcher->age = 0.1;  // a sweep is under way
    auto* task = BaseTask::make<ResearchTask>(researcher, &h_.station());
    researcher->setTask(task);
    ASSERT_EQ(task->homeRoom, &room);
    const auto sounds = [&] { return h_.effects().count(Sfx::minion_research); };
    const double period = 2 * std::numbers::pi / ResearchTask::LASER_PERIOD;
    const auto runTo = [&](double age) {
        while (researcher->age < age) {
            researcher->age += 1.0 / 60;
            task->update(1.0 / 60, false);
            researcher->currentCell = spot;  // it stays put for the test
        }
    };
    runTo(0.5);
    EXPECT_TRUE(task->isWorking());
    EXPECT_EQ(sounds(), 0) << "the sweep under way at the start stays silent";
    runTo(period + 0.2);
    EXPECT_EQ(sounds(), 1);
    runTo(period + 0.6);
    EXPECT_EQ(sounds(), 1) << "once per sweep";
    runTo(2 * period + 0.2);
    EXPECT_EQ(sounds(), 2);
}

// Defenders take up a weapon at their first arrival only; armed defenders heal twice as fast.
TEST_F(StaffingTaskTest, DefendersArmOnceAndHealTwiceAsFast) {
    Room* weapons = built(CellType::weapon, 7, 6);
    assign(TaskType::weapons, 1);
    Minion* defender = record(TaskType::weapons).active.front();
    h_.runUntil([&] { return defender->armed; }, 20);
    h_.runSeconds(10);
    EXPECT_EQ(h_.effects().count(Sfx::minion_pickup_weapon), 1);
    EXPECT_DOUBLE_EQ(weapons->module->progress > 0 ? 1.0 : 0.0, 1.0);

    Minion* other = h_.minions().back() == defender ? h_.minions().front() : h_.minions().back();
    defender->hp = 0.5;
    other->hp = 0.5;
    h_.runSeconds(2);
    EXPECT_NEAR(defender->hp, 0.5 + 2 * 0.1, 1e-9);
    EXPECT_NEAR(other->hp, 0.5 + 2 * 0.05, 1e-9);
}

// Engineers leave a reactor whose store is full at their next arrival, for another reactor.
TEST_F(StaffingTaskTest, EngineersLeaveAFullReactor) {
    Room* first = built(CellType::reactor, 7, 6);
    assign(TaskType::reactor, 1);
    Minion* engineer = record(TaskType::reactor).active.front();
    ASSERT_EQ(engineer->task->homeRoom, first);
    h_.runUntil([&] { return first->contains(engineer->currentCell); }, 20);
    Room* second = built(CellType::reactor, 1, 6);
    first->inventory->add(Resource::energy, Settings::MAX_ENERGY, ResourceFlow::spawned);
    h_.runUntil([&] { return engineer->task->homeRoom == second; }, 10);
    EXPECT_FALSE(first->module->active());
}

// An engineer's home score: 4 less the distance, the store's fullness and the room's activity.
TEST_F(StaffingTaskTest, TheReactorHomeScore) {
    Room* reactor = built(CellType::reactor, 7, 6);
    Minion& engineer = newcomer();
    auto* task = BaseTask::make<ReactorTask>(&engineer, &h_.station());
    const double distance = task->scoreDistance(*engineer.currentCell, *reactor->entrance);
    const struct {
        int energy;
        double activity;
    } cases[] = {{0, 0}, {0, 0.25}, {Settings::MAX_ENERGY / 2, 0.1}};
    for (const auto& c : cases) {
        reactor->inventory->remove(Resource::energy, holds(*reactor, Resource::energy), ResourceFlow::consumed);
        reactor->inventory->add(Resource::energy, c.energy, ResourceFlow::spawned);
        reactor->activity = c.activity;
        const double fullness = static_cast<double>(c.energy) / reactor->inventory->getMax(Resource::energy);
        EXPECT_NEAR(task->scoreHomeRoom(*reactor), 4.0 - distance - fullness - c.activity, 1e-9)
            << c.energy << " energy, activity " << c.activity;
    }
}

// A researcher arriving at a monolith decoded meanwhile adds nothing and plans anew at once.
TEST_F(StaffingTaskTest, AResearcherAtADecodedMonolithLeavesAtOnce) {
    MonolithRoom& room = monolith();
    Minion& researcher = newcomer();
    auto* task = BaseTask::make<ResearchTask>(&researcher, &h_.station());
    researcher.setTask(task);
    ASSERT_EQ(task->homeRoom, &room);
    room.module->addProgress(1.5);
    room.module->update(0);
    ASSERT_EQ(room.module->progress, 1.0);
    task->arriveAtHome();
    EXPECT_EQ(room.module->progress, 1.0);
    EXPECT_EQ(task->homeRoom, nullptr);
    EXPECT_FALSE(task->active());
}

}  // namespace
}  // namespace bh

// Weapons rooms and monoliths: the weapons room's charge and text, the monolith's research by
// arrivals, its one unlock, and who counts as its crew.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Settings.h"
#include "support/EconomyFixture.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/MonolithModule.h"
#include "world/modules/WeaponModule.h"
#include "world/tasks/ReactorTask.h"
#include "world/tasks/ResearchTask.h"

namespace bh {
namespace {

// Adds lookups of the station's monolith and of its research module.
class CrewedModuleTest : public test::EconomyFixture {
protected:
    MonolithRoom& monolith() const {
        for (Room* room : h_.station().rooms) {
            if (auto* found = dynamic_cast<MonolithRoom*>(room)) return *found;
        }
        // Throwing ends the test, since there is no room to return a reference to.
        throw std::logic_error("the station has no monolith");
    }
    // The cast on a reference throws std::bad_cast if the monolith's module is of another class.
    MonolithModule& research() const { return dynamic_cast<MonolithModule&>(*monolith().module); }
};

TEST_F(CrewedModuleTest, TheWeaponsRoomsText) {
    struct Case {
        double progress;
        int counted;
        int limit;  // WEAPON_MAX_MINIONS
        const char* info;
    };
    const Case cases[] = {
        {1.0, 2, 2, "manned (2 of 2) "},     {0.01, 1, 2, "manned (1 of 2) "},
        {0.0, 2, 2, "not manned (0 of 2) "}, {0.5, 2, 3, "manned (2 of 3) "},  // the limit is read when the text is
        {0.0, 1, 3, "not manned (0 of 3) "},
    };
    Room* weapons = built(CellType::weapon, 7, 6);
    auto& module = dynamic_cast<WeaponModule&>(*weapons->module);
    // Each case sets the progress, the counted crew and the global limit, then reads the text. At
    // zero progress the count shown is 0 whatever minionCount holds, and any progress above zero
    // reads as manned with the counted crew.
    for (const Case& c : cases) {
        module.progress = c.progress;
        module.minionCount = c.counted;
        Settings::WEAPON_MAX_MINIONS = c.limit;
        EXPECT_EQ(module.info(), c.info);
    }
}

// A full charge reads "manned" for 3 1/3 s after the last arrival.
TEST_F(CrewedModuleTest, TheChargeLastsThreeAndAThirdSeconds) {
    Room* weapons = built(CellType::weapon, 7, 6);
    auto& module = dynamic_cast<WeaponModule&>(*weapons->module);
    // Tops the charge up to exactly 1 from wherever it started.
    module.addProgress(1.0 - module.progress);
    // 180 frames of 1/60 s make 3 s, still inside the charge.
    for (int frame = 0; frame < 180; ++frame) module.update(1.0 / 60);
    EXPECT_EQ(module.info().rfind("manned (", 0), 0u) << module.info();
    // 21 more frames bring it to 3.35 s, past 3 1/3 s, so the room reads as unmanned.
    for (int frame = 0; frame < 21; ++frame) module.update(1.0 / 60);
    EXPECT_EQ(module.info(), "not manned (0 of 2) ");
}

// Research by arrivals of 0.0056: the text shows 100 % after 178, but only the 179th unlocks, in
// the next update, pinning the progress at exactly 1.
TEST(MonolithResearchTest, TheMonolithUnlocksAtTheHundredAndSeventyNinthArrival) {
    struct Case {
        int arrivals;
        bool unlocked;
        const char* tail;
    };
    const Case cases[] = {
        {0, false, " "},
        {1, false, " \n1% decoded "},
        {89, false, " \n50% decoded "},
        {178, false, " \n100% decoded "},
        {179, true, " \nunlocked "},
        {200, true, " \nunlocked "},
    };
    const std::string description = *Settings::getUpgradeDescription(Upgrade::instantCrew);
    for (const Case& c : cases) {
        // A fresh world for each case, since the unlock and its sound happen once per world.
        SimHarness world(test::kEconomyStation);
        MonolithModule* module = nullptr;
        for (Room* room : world.station().rooms) {
            if (room->type() == CellType::monolith) module = dynamic_cast<MonolithModule*>(room->module);
        }
        ASSERT_NE(module, nullptr);
        for (int k = 0; k < c.arrivals; ++k) {
            // At 0.0056 per arrival, 89 arrivals give 0.4984 (shown as 50 %) and 178 give 0.9968
            // (shown as 100 %). 179 give 1.0024, which reaches 1 and unlocks in that update.
            module->addProgress(Settings::TASK_RESEARCH_BOOST);
            module->update(1.0 / 60);
        }
        EXPECT_EQ(module->_unlocked, c.unlocked) << c.arrivals;
        // An unlocked monolith is no longer active.
        EXPECT_EQ(module->active(), !c.unlocked) << c.arrivals;
        EXPECT_EQ(module->info(), description + c.tail) << c.arrivals;
        if (c.unlocked) {
            EXPECT_EQ(module->progress, 1.0) << c.arrivals;
        }
        EXPECT_EQ(world.station().upgrades[static_cast<std::size_t>(Upgrade::instantCrew)], c.unlocked);
        // The station's flag at the upgrade's index and exactly one unlock sound both follow the
        // unlock.
        EXPECT_EQ(world.effects().count(Sfx::monolith_unlock), c.unlocked ? 1 : 0) << "granted once";
    }
}

// Only researchers based at the monolith and standing on one of its cells are its crew.
TEST_F(CrewedModuleTest, TheResearchCrewStandsOnTheMonolith) {
    MonolithRoom& room = monolith();
    Cell* onIt = nullptr;
    // The last walkable cell in the monolith's order serves as the spot on it.
    for (Cell* cell : room.cellsOrdered()) {
        if (cell->walkable) onIt = cell;
    }
    ASSERT_NE(onIt, nullptr);
    // The core's doorstep is off the monolith and serves as the spot for the away case.
    Cell* beside = h_.station().core->doorstep;
    struct Case {
        const char* what;
        bool researcher;
        bool basedThere;
        bool standingOn;
        bool counted;
    };
    const Case cases[] = {
        {"a researcher based there, on it", true, true, true, true},
        {"a researcher based there, away", true, true, false, false},
        {"a researcher based elsewhere, on it", true, false, true, false},
        {"an engineer based there, on it", false, true, true, false},
    };
    for (const Case& c : cases) {
        Minion* minion = h_.addMinion(c.standingOn ? onIt : beside);
        BaseTask* job = c.researcher ? static_cast<BaseTask*>(BaseTask::make<ResearchTask>(minion, &h_.station()))
                                     : BaseTask::make<ReactorTask>(minion, &h_.station());
        minion->setTask(job);
        // A null home stands for a minion based elsewhere.
        job->setHome(c.basedThere ? &room : nullptr);
        research().countMinions();
        EXPECT_EQ(research().minionCount, c.counted ? 1 : 0) << c.what;
        // Killing the minion and running a frame removes it, so the next case counts only its own
        // minion.
        h_.kill(*minion);
        h_.frame();
    }
}

}  // namespace
}  // namespace bh

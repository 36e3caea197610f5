// Saving and loading the crew: minions, jobs, weapons and the spawn queue come back as they were
// (a second save writes the same text), the few things not saved start afresh, and a broken table
// fails the load cleanly.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "platform/JsonText.h"
#include "save/LoadError.h"
#include "support/SimHarness.h"
#include "support/WalkTask.h"
#include "world/actors/InstaBuilder.h"
#include "world/actors/Minion.h"
#include "world/actors/Shooter.h"
#include "world/actors/SpawnItem.h"
#include "world/actors/Spawner.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/Station.h"
#include "world/tasks/InstantConstructionTask.h"

namespace bh {
namespace {

const std::vector<std::string> kLevel = {
    "###...........", "#5#...........", "###...........", "...#######....", "...#.CC..#....",
    "...#.CC..#....", "...#######....", "..........###.", "..........#7#.", "..........###.",
};

// A station in the middle of things: one minion arrived and walking with a load, a shot under
// way, the rest of the start still queued, an instant builder and upgrades.
void busyStation(SimHarness& h) {
    // After 4.2 seconds the first minion has arrived while most of the start is still queued; the
    // load test asserts more than ten items pending.
    h.runSeconds(4.2);
    Minion* walker = h.minions().front();
    // The walk gives the minion's task a target cell at (9, 3), so the load test can check that
    // targetCell comes back as the loaded station's cell.
    walker->setTask(BaseTask::make<WalkTask>(walker, &h.station(), h.cellAt(9, 3)));
    walker->carrying = Resource::energy;  // as if taken up before
    h.ledger().open(h.station());
    walker->shooter->target = walker;  // any actor will do for a weapon's target
    // Set before the twenty frames below, so the value compared after the load is whatever those
    // frames leave.
    walker->shooter->shootCooldown = 0.05;
    auto* builder = WorldArena::make<InstaBuilder>(&h.station(), h.station().core->doorstep);
    h.station().addMinion(builder);
    h.unlock(Upgrade::minionBoost);
    // The frames run after the hand-made changes, so the save holds state the simulation has
    // already stepped.
    h.run(20);
}

TEST(CrewSaveTest, ASecondSaveOfALoadedStationWritesTheSameText) {
    SimHarness h(kLevel);
    busyStation(h);
    // saveAndLoad returns the text it saved; once withoutUnreadValues drops the values the load
    // ignores, the reloaded station's own save must match it exactly.
    const std::string saved = h.saveAndLoad();
    EXPECT_EQ(h.station().saveToText(), SimHarness::withoutUnreadValues(saved));
    // Each class path must occur in the saved text, so the round trip above really carried a
    // record of every one of these classes.
    EXPECT_NE(saved.find(Minion::kClassPath), std::string::npos);
    EXPECT_NE(saved.find(InstaBuilder::kClassPath), std::string::npos);
    EXPECT_NE(saved.find(Shooter::kClassPath), std::string::npos);
    EXPECT_NE(saved.find(SpawnItem::kClassPath), std::string::npos);
    EXPECT_NE(saved.find(InstantConstructionTask::kClassPath), std::string::npos);
}

// What a load keeps and what starts afresh.
TEST(CrewSaveTest, ALoadedCrewCarriesOnWhereItWas) {
    SimHarness h(kLevel);
    busyStation(h);
    // The loaded minion is a new object, so its state is kept here as plain values and compared
    // field by field afterwards.
    Minion* before = h.minions().front();
    const double x = before->x;
    const double cycle = before->task->recalcCooldown;
    Cell* target = before->task->targetCell;
    const double shot = before->shooter->shootCooldown;
    const std::size_t pending = h.spawner().queue.size();
    ASSERT_GT(pending, 10u);
    ASSERT_TRUE(before->hasPath());
    // Set to 1 so that the load's reset of wasDamaged to 0 is visible.
    before->wasDamaged = 1;

    h.saveAndLoad();
    Minion* loaded = h.minions().front();
    ASSERT_NE(loaded, before);
    EXPECT_EQ(loaded->x, x);
    EXPECT_FALSE(loaded->hasPath()) << "paths are not saved";
    // _boost, _boostCooldown and wasDamaged start afresh: _boost at 0, the cooldown somewhere in
    // [2, 3).
    EXPECT_EQ(loaded->_boost, 0.0);
    EXPECT_GE(loaded->_boostCooldown, 2.0);
    EXPECT_LT(loaded->_boostCooldown, 3.0);
    EXPECT_EQ(loaded->wasDamaged, 0.0);
    EXPECT_EQ(loaded->carrying, Resource::energy);
    EXPECT_EQ(loaded->task->recalcCooldown, cycle);
    EXPECT_EQ(loaded->task->targetCell->x, target->x);
    // The target is not a copy but the loaded station's own cell at the same coordinates.
    EXPECT_EQ(loaded->task->targetCell, h.station().get(target->x, target->y));
    EXPECT_EQ(loaded->shooter->shootCooldown, shot);
    EXPECT_EQ(loaded->shooter->target, loaded) << "references come back as the loaded objects";
    // The last minion is the instant builder added in busyStation.
    EXPECT_FALSE(h.minions().back()->controllable());
    // Until the first frame counts the crew, numMinions holds Station::kLoadedMinionCount.
    EXPECT_EQ(h.station().numMinions, Station::kLoadedMinionCount) << "alive until the first count";
    EXPECT_TRUE(Settings::MINION_BOOST_ENABLE) << "the upgrade applies again";

    // The first update asks for a route and does not move.
    h.frame();
    // After one frame the minion has a path but has not moved yet, and the count is 1 because the
    // instant builder is not counted.
    EXPECT_EQ(loaded->x, x);
    EXPECT_TRUE(loaded->hasPath());
    EXPECT_EQ(h.station().numMinions, 1) << "the instant builder is no crew";
    // The start goes on after its remaining delays.
    h.runSeconds(3);
    // Three more seconds empty the queue and leave three minions.
    EXPECT_TRUE(h.spawner().queue.empty());
    EXPECT_EQ(h.minions().size(), 3u);
    EXPECT_EQ(h.station().core->inventory->get(Resource::food), 8);
}

// Loading applies the flags again in index order and brings no crew.
TEST(CrewSaveTest, LoadingReappliesUpgradesInIndexOrderWithoutTheirCrew) {
    SimHarness h(kLevel);
    // Eight seconds let the start finish before any upgrade is unlocked.
    h.runSeconds(8);
    // Both unlocks set HARVESTER_CONSUME_MULTIPLIER; in unlock order betterHarvesters comes last
    // and leaves 0.8.
    h.station().unlockUpgrade(Upgrade::infiniteMaterials, nullptr);
    h.station().unlockUpgrade(Upgrade::betterHarvesters, nullptr);
    EXPECT_EQ(Settings::HARVESTER_CONSUME_MULTIPLIER, 0.8) << "the later unlock wins";
    h.unlock(Upgrade::instantCrew);
    h.runSeconds(5);
    const std::size_t crew = h.minions().size();
    ASSERT_EQ(crew, 8u);
    // With the settings reset first, the value after the load can come only from the load applying
    // the flags again.
    Settings::resetToDefaults();
    h.saveAndLoad();
    // Applied again in index order, infiniteMaterials runs after betterHarvesters and leaves 0,
    // the reverse of the unlock order.
    EXPECT_EQ(Settings::HARVESTER_CONSUME_MULTIPLIER, 0.0) << "infiniteMaterials comes later in index order";
    h.runSeconds(5);
    // The instantCrew flag stays set, but its eight-strong crew is not spawned a second time.
    EXPECT_EQ(h.minions().size(), crew) << "no crew arrives again";
    EXPECT_TRUE(h.station().upgrades[static_cast<std::size_t>(Upgrade::instantCrew)]);
}

// Every new saved class refuses a broken record, and the load fails as a whole.
TEST(CrewSaveTest, BrokenCrewRecordsFailTheLoad) {
    SimHarness h(kLevel);
    busyStation(h);
    // The save is a table of entries, each with its class path under "t" and its fields under
    // "data"; references are indices into that table, and the cases use -1 for none.
    const Json good = *pf::JsonText::parseOrdered(h.station().saveToText());
    // nth is decremented only on a match, so nth 0 gives the first entry of that class, nth 1 the
    // second, and -1 means no such entry.
    const auto indexOf = [](const Json& table, std::string_view path, int nth = 0) {
        for (std::size_t k = 0; k < table.size(); ++k) {
            if (table[k]["t"] == path && nth-- == 0) return static_cast<int>(k);
        }
        return -1;
    };
    // Returns the matching entry's data for editing in place, so the path must be present in the
    // table.
    const auto data = [&](Json& table, std::string_view path, int nth = 0) -> Json& {
        return table[static_cast<std::size_t>(indexOf(table, path, nth))]["data"];
    };
    // The first Cell entry, used as a reference of the wrong class.
    const auto cellIndex = [&](const Json& table) { return indexOf(table, Cell::kClassPath); };
    const auto minion = [&](Json& t) -> Json& { return data(t, Minion::kClassPath); };
    struct Case {
        const char* what;
        std::function<void(Json&)> breakIt;
    };
    const Case cases[] = {
        {"a minion without a job", [&](Json& t) { minion(t)["task"] = -1; }},
        {"a minion whose job is a cell", [&](Json& t) { minion(t)["task"] = cellIndex(t); }},
        {"a minion with another's job",
         [&](Json& t) { minion(t)["task"] = data(t, InstaBuilder::kClassPath)["task"]; }},
        {"a minion without a station", [&](Json& t) { minion(t)["station"] = -1; }},
        {"a minion on no cell", [&](Json& t) { minion(t)["currentCell"] = -1; }},
        {"a minion on a cell off the station",
         [&](Json& t) {
             // A well-formed cell at (999, 999) that is not on the station, appended so that the
             // minion's reference exists but lies off it.
             t.push_back({{"t", Cell::kClassPath}, {"data", {{"x", 999}, {"y", 999}}}});
             // size() - 1 is the index of the entry just appended.
             minion(t)["currentCell"] = static_cast<int>(t.size()) - 1;
         }},
        {"a minion carrying a weapon", [&](Json& t) { minion(t)["carrying"] = static_cast<int>(Resource::weapon); }},
        {"a minion carrying beyond the resources", [&](Json& t) { minion(t)["carrying"] = 7; }},
        {"a minion above its health", [&](Json& t) { minion(t)["hp"] = 1.5; }},
        {"a minion without health to have", [&](Json& t) { minion(t)["maxHp"] = 0; }},
        {"a minion listed twice", [&](Json& t) { t[0]["data"]["minions"].push_back(t[0]["data"]["minions"][0]); }},
        {"a weapon with no sound", [&](Json& t) { data(t, Shooter::kClassPath)["sfx"] = -1; }},
        {"a weapon with a sound beyond the list", [&](Json& t) { data(t, Shooter::kClassPath)["sfx"] = kSfxCount; }},
        {"a weapon whose shot takes no time", [&](Json& t) { data(t, Shooter::kClassPath)["shootDuration"] = 0; }},
        {"a weapon aiming at a cell", [&](Json& t) { data(t, Shooter::kClassPath)["target"] = cellIndex(t); }},
        {"a job without a minion", [&](Json& t) { data(t, InstantConstructionTask::kClassPath)["minion"] = -1; }},
        {"a job without a station", [&](Json& t) { data(t, InstantConstructionTask::kClassPath)["station"] = -1; }},
        {"a job of no kind", [&](Json& t) { data(t, InstantConstructionTask::kClassPath)["type"] = -1; }},
        {"a job of a kind beyond the list", [&](Json& t) { data(t, InstantConstructionTask::kClassPath)["type"] = 6; }},
        {"a job whose home is a cell",
         [&](Json& t) { data(t, InstantConstructionTask::kClassPath)["homeRoom"] = cellIndex(t); }},
        {"a spawn queue of another station",
         [&](Json& t) {
             // An empty second Station record for the spawner to point at.
             t.push_back({{"t", Station::kClassPath}, {"data", Json::object()}});
             data(t, Spawner::kClassPath)["station"] = static_cast<int>(t.size()) - 1;
         }},
        {"a queue holding nothing", [&](Json& t) { data(t, Spawner::kClassPath)["queue"][0] = -1; }},
        {"a queue holding a cell", [&](Json& t) { data(t, Spawner::kClassPath)["queue"][0] = cellIndex(t); }},
        {"an arrival of no known kind", [&](Json& t) { data(t, SpawnItem::kClassPath)["minion"] = 3; }},
        {"a minion arriving nowhere",
         [&](Json& t) {
             // The first SpawnItem is made a normal minion so that its missing cell is the only
             // fault; the drop cases below edit the second SpawnItem.
             Json& item = data(t, SpawnItem::kClassPath);
             item["minion"] = static_cast<int>(MinionType::normal);
             item["cell"] = -1;
         }},
        {"a drop of nothing", [&](Json& t) { data(t, SpawnItem::kClassPath, 1)["resource"] = -1; }},
        {"a drop into no room", [&](Json& t) { data(t, SpawnItem::kClassPath, 1)["room"] = -1; }},
        {"a drop of a resource beyond the list", [&](Json& t) { data(t, SpawnItem::kClassPath, 1)["resource"] = 9; }},
    };
    // The unbroken table has to load, so each failure below comes from its single edit.
    ASSERT_NO_THROW(Station::loadFromTable(good));
    for (const Case& c : cases) {
        // Each case breaks its own copy of the good table, so edits never pile up.
        Json broken = good;
        c.breakIt(broken);
        EXPECT_THROW(Station::loadFromTable(broken), LoadError) << c.what;
    }
}

}  // namespace
}  // namespace bh

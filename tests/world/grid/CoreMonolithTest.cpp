/*
 * Checks how a station's core and monolith rooms finish construction, what unlocking a monolith
 * grants, and how a monolith picks cells for tasks. Each test builds a station through the
 * StationModelTest fixture, either from a small level or from the shipped map. It then drives
 * update, unlock or getTaskCell and reads back the sound effects, shakes, log lines and settings
 * that the fixture records.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "support/StationModelTestSupport.h"
#include "support/UpgradeFixture.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/Station.h"
#include "world/modules/MonolithModule.h"

namespace bh {
namespace {

class CoreMonolithTest : public StationModelTest {};

const std::vector<std::string> kCoreAndMonolith = {
    ".......", ".#C#...", ".......", "...###.", "...#2#.", "...###.",
};

TEST_F(CoreMonolithTest, CoreCompletesOnceMoreThanTwoSecondsHaveRunOut) {
    Station* station = stationFrom(kCoreAndMonolith);
    Core* core = station->core;
    EXPECT_DOUBLE_EQ(core->constructionDelay, 2.0);
    // Four half-second steps bring the two-second delay to exactly 0.0, yet the core is still
    // unbuilt. Only the fifth update, taken with the delay already spent, completes it and plays
    // one build-complete sound.
    for (int i = 0; i < 4; ++i) core->update(0.5);
    EXPECT_EQ(core->constructionDelay, 0.0);
    EXPECT_FALSE(core->constructed());
    core->update(0.5);
    EXPECT_TRUE(core->constructed());
    EXPECT_EQ(core->module, nullptr) << "the core has no module";
    EXPECT_NE(dynamic_cast<MonolithModule*>(station->rooms.at(1)->module), nullptr);
    EXPECT_EQ(effects_.count(Sfx::room_build_complete), 1);
    EXPECT_EQ(core->inventory->getMax(Resource::energy), 15);
    // A further update leaves the delay where completion left it, so completion does not run a
    // second time.
    const double delayAtCompletion = core->constructionDelay;
    core->update(0.5);
    EXPECT_EQ(core->constructionDelay, delayAtCompletion);
}

// A fresh core starts with a delay of 0. The zero-length update still leaves it unbuilt, and the
// 0.01 step then completes it, so some time has to pass in an update before the core counts as
// constructed.
TEST_F(CoreMonolithTest, ACoreNeverStartedDoesNotCompleteBeforeItsFirstUpdate) {
    auto* core = WorldArena::make<Core>();
    core->set(0, 0, WorldArena::make<Cell>(CellType::core));
    EXPECT_EQ(core->constructionDelay, 0.0);
    EXPECT_FALSE(core->constructed());
    core->update(0.0);
    EXPECT_FALSE(core->constructed());
    core->update(0.01);
    EXPECT_TRUE(core->constructed());
}

// rooms.at(1) is the monolith, as the cast checks. It is constructed from the start with an empty
// price, plays no build sound and, like the core, has shape -1.
TEST_F(CoreMonolithTest, MonolithIsCompleteAtOnceSilentlyWithItsModule) {
    Station* station = stationFrom(kCoreAndMonolith);
    auto* monolith = dynamic_cast<MonolithRoom*>(station->rooms.at(1));
    ASSERT_NE(monolith, nullptr);
    EXPECT_TRUE(monolith->constructed());
    EXPECT_EQ(monolith->price, Price{});
    EXPECT_EQ(effects_.count(Sfx::room_build_complete), 0);
    EXPECT_EQ(monolith->shape, -1);
    EXPECT_EQ(station->core->shape, -1);
}

TEST_F(CoreMonolithTest, UnlockingGrantsTheUpgradeWithLogSoundAndShake) {
    Station* station = stationFrom(kCoreAndMonolith);
    auto* monolith = dynamic_cast<MonolithRoom*>(station->rooms.at(1));
    ASSERT_NE(monolith, nullptr);
    logLines_.clear();
    // One unlock gives exactly one log line naming the upgrade, raises WEAPON_RANGE to 3.3, sets
    // only the first of the eight upgrade flags, plays the unlock sound and makes one shake of
    // strength 250.
    monolith->unlock();
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find(": got upgrade: weaponRange"), std::string::npos);
    EXPECT_EQ(Settings::WEAPON_RANGE, 3.3);
    EXPECT_EQ(station->upgrades, (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(effects_.count(Sfx::monolith_unlock), 1);
    const auto shakes = effects_.ofKind(RecordingWorldEffects::Kind::shake);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0].value, 250.0);
}

TEST_F(CoreMonolithTest, RestoringUpgradeDefaultsUndoesEveryMonolithsUpgradeAndNothingElse) {
    Station* station = stationFromShippedMap("map");
    Settings::GAME_MODE = 2;  // the player's choices are no upgrades: they stay
    Settings::MUSIC_ENABLED = false;
    // Snapshot of every runtime setting, taken after the player's choices are set, for comparison
    // once the defaults are restored.
    const auto before = test::runtimeSettings();

    std::set<Upgrade> unlocked;
    for (Room* room : station->rooms) {
        if (auto* monolith = dynamic_cast<MonolithRoom*>(room)) {
            monolith->unlock();
            unlocked.insert(monolith->upgrade);
        }
    }
    // The set keeps each distinct upgrade once, so a count equal to kUpgradeCount shows that no
    // upgrade is missing from the map.
    ASSERT_EQ(unlocked.size(), static_cast<std::size_t>(kUpgradeCount)) << "the map holds every upgrade once";
    EXPECT_EQ(station->upgrades, std::vector<bool>(kUpgradeCount, true));
    EXPECT_NE(test::runtimeSettings(), before);

    // Restoring must bring back the snapshot exactly, which means the game mode and music values
    // set above survive while every upgrade effect is undone.
    Settings::restoreUpgradeDefaults();
    EXPECT_EQ(test::runtimeSettings(), before);
}

TEST_F(CoreMonolithTest, MonolithTaskCellsAreDrawnAmongItsWalkableCellsOnly) {
    Station* station = stationFrom(kCoreAndMonolith);
    MonolithRoom* monolith = dynamic_cast<MonolithRoom*>(station->rooms.at(1));
    ASSERT_NE(monolith, nullptr);
    std::set<Cell*> drawn;
    // The test expects 400 draws to reach all seven walkable cells of the monolith, and each draw
    // must be non-null and walkable.
    for (int i = 0; i < 400; ++i) {
        Cell* cell = monolith->getTaskCell();
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->walkable);
        drawn.insert(cell);
    }
    EXPECT_EQ(drawn.size(), 7u);
    // With every cell made unwalkable, getRandomCell returns null.
    for (Cell* cell : monolith->cellsOrdered()) cell->walkable = false;
    EXPECT_EQ(monolith->getRandomCell(), nullptr);
}

}  // namespace
}  // namespace bh

/*
 * Checks the station model on a small map holding a finished core with two corridors and a
 * monolith in a derelict ring. A fixture builds the station and finishes the core. Each test then
 * places pieces through the support helpers and drives update, remove, unlockUpgrade or clear. It
 * reads back rooms, cells, links, the core's inventory, the spawn queue, global settings and
 * recorded sounds or log lines. The removal tests depend on the finished core, because refunds
 * land in its inventory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Settings.h"
#include "core/WorldArena.h"
#include "support/StationModelTestSupport.h"
#include "world/actors/MinionType.h"
#include "world/actors/SpawnItem.h"
#include "world/actors/Spawner.h"
#include "world/grid/Core.h"
#include "world/grid/GridManager.h"
#include "world/grid/Inventory.h"
#include "world/grid/MonolithRoom.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

// A core at (-1,-1) with owned corridors north (-1,-2) and south (-1,0); a monolith at (2,-2)
// in a ring of derelict corridors.
const std::vector<std::string> kStationLevel = {
    "..........", "......###.", "....#.#3#.", "....C.###.", "....#.....", "..........", "..........", "..........",
};

// Shared fixture: every test starts from the same freshly built station, whose map yields the
// monolith as its second room.
class StationTest : public StationModelTest {
protected:
    void SetUp() override {
        StationModelTest::SetUp();
        // The map is offset so the C lands at (-1,-1): x is the column minus 5 and y the row minus
        // 4, which puts the 3 at column 7, row 2 on (2,-2).
        station_ = stationFrom(kStationLevel);
        station_->core->update(2.5);  // complete, so it takes refunds
        // Stops the test here if 2.5 s did not finish the core, since the refund checks would
        // otherwise fail for an unrelated reason.
        ASSERT_TRUE(station_->core->constructed());
    }

    // A 2x2 barrack on (0,0) to (1,1), just east of the core's southern corridor at (-1,0); the
    // removal tests check that the corridor's east link to it is undone.
    Room* quarters() { return place(*station_, CellType::barrack, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}); }
    // The core's stock, where every refund from a removal is credited.
    Inventory& coreGoods() { return *station_->core->inventory; }

    Station* station_ = nullptr;
};

// After setup the core is 2.5 s old, so the next 2.4 s make it 4.9 s and a further 0.2 s make it
// 5.1 s. Between those ages the station dies because no minions are counted, and one counted
// minion revives it.
TEST_F(StationTest, AliveWhileTheCoreIsYoungOrControllableMinionsLive) {
    EXPECT_TRUE(station_->alive());
    station_->update(2.4);  // core 4.9 s old
    EXPECT_TRUE(station_->alive());
    station_->update(0.2);
    EXPECT_EQ(station_->numMinions, 0);
    EXPECT_FALSE(station_->alive());
    station_->numMinions = 1;
    EXPECT_TRUE(station_->alive());
    // A station made without a map or setup also reports alive.
    auto* empty = WorldArena::make<Station>();
    EXPECT_TRUE(empty->alive());
}

TEST_F(StationTest, UpdateRunsTheRoomsThenTheSpawnQueue) {
    Room* room = quarters();
    // Bound to the item itself before the update, so the later check reads that same item's delay
    // after the step.
    const SpawnItem& first = *spawnQueueOf(*station_).queue.front();
    const double due = first.delay;
    // One 0.25 s step must reach both the placed room and the head of the spawn queue: the room
    // ages by exactly the step and the item's remaining delay shrinks by it.
    station_->update(0.25);
    EXPECT_DOUBLE_EQ(room->age, 0.25);
    EXPECT_DOUBLE_EQ(first.delay, due - 0.25);
}

TEST_F(StationTest, PlacedPiecesCountAsRoomsFromThePlacement) {
    // The core and the monolith count as base rooms, not in roomCount, so only placed pieces raise
    // it; a placement also clears both validity flags.
    EXPECT_EQ(station_->roomCount(), 0);
    EXPECT_EQ(station_->baseRoomCount, 2);
    quarters();
    EXPECT_EQ(station_->roomCount(), 1);
    EXPECT_FALSE(station_->validLogical);
    EXPECT_FALSE(station_->validVisual);
}

TEST_F(StationTest, ValidityFlagsAreClearedByChangesAndSetByValidation) {
    // Both flags are set first; invalidate(false) then clears only the visual one, while
    // invalidate(true) clears the logical one as well.
    station_->validate(true);
    station_->validate(false);
    station_->invalidate(false);
    EXPECT_TRUE(station_->validLogical);
    EXPECT_FALSE(station_->validVisual);
    station_->validate(false);
    station_->invalidate(true);
    EXPECT_FALSE(station_->validLogical);
    EXPECT_FALSE(station_->validVisual);
}

TEST_F(StationTest, TheEarliestRoomHoldingAPositionWins) {
    // The monolith is the second room the map produces.
    MonolithRoom* monolith = dynamic_cast<MonolithRoom*>(station_->rooms.at(1));
    ASSERT_NE(monolith, nullptr);
    EXPECT_EQ(station_->getRoom(-1, -1), station_->core);
    EXPECT_EQ(station_->getRoom(-1, 0), station_->core);  // adopted corridor
    // (3,-3) is a corner of the derelict ring, so ring cells belong to the monolith room rather
    // than to no room.
    EXPECT_EQ(station_->getRoom(3, -3), monolith);
    EXPECT_EQ(station_->getRoom(0, 0), nullptr);
    Room* room = quarters();
    // Once placed, the quarters own (1,1), since no earlier room holds it.
    EXPECT_EQ(station_->getRoom(1, 1), room);
}

TEST_F(StationTest, PlacingAppliesLinkRecordsMadeOnCopiesByPosition) {
    // The build flow previews on a copy of the station with a copy of the piece merged in.
    auto* piece = WorldArena::make<Room>(CellType::reactor, 0);
    piece->set(0, 0, WorldArena::make<Cell>(CellType::reactor));
    piece->set(0, 1, WorldArena::make<Cell>(CellType::reactor));
    // Runs before cloning, so both copies start from the prepared piece.
    GridManager::mergeAndMarkDoors(*piece);
    Grid* stationCopy = station_->clone();
    Grid* pieceCopy = piece->clone();
    // The links below are computed on these copies, so the records' cell pointers belong to the
    // copies, not to the real station or piece.
    stationCopy->merge(*pieceCopy);
    const std::optional<LinkMap> links = GridManager::makeLinks(*stationCopy, *pieceCopy);
    ASSERT_TRUE(links.has_value());
    // The first record is taken as the way in; the assertion makes sure it may become an entrance.
    const LinkRecord& entrance = links->begin()->second;
    ASSERT_TRUE(entrance.potentialEntrance);

    // Only the positions of the record's two cells are passed, and add applies the link map to the
    // real cells there. The piece's (0,0) gains a west link and the corridor an east one, (0,0)
    // becomes the entrance and the corridor its doorstep.
    station_->add(piece, entrance.one->getPosition(), entrance.two->getPosition(), *links);
    EXPECT_TRUE(piece->get(0, 0)->links[Cell::W]);
    EXPECT_TRUE(cellAt(*station_, -1, 0).links[Cell::E]);
    EXPECT_EQ(piece->entrance, piece->get(0, 0));
    EXPECT_TRUE(piece->entrance->isEntrance);
    EXPECT_EQ(piece->doorstep, &cellAt(*station_, -1, 0));
    // add also fills in the piece's price and station and appends it last to the room list.
    EXPECT_EQ(piece->price, (Price{6, 2, 0}));
    EXPECT_EQ(piece->station, station_);
    EXPECT_EQ(station_->rooms.back(), piece);
}

TEST_F(StationTest, RemovalRefusesTheCoreAMonolithAndRoomsItDoesNotHold) {
    // Each refusal must leave the station untouched: validity stays set, and no cell, room, link
    // or sound is lost.
    const int cells = station_->numCells();
    effects_.clear();
    auto* stranger = WorldArena::make<Room>(CellType::reactor, 0);
    stranger->set(-1, 0, &cellAt(*station_, -1, 0));  // shares a station cell but was never placed
    // The core and the monolith are refused as base rooms; the stranger is refused because the
    // station never placed it, even though it holds one of the station's cells.
    for (Room* room : {static_cast<Room*>(station_->core), station_->rooms.at(1), stranger}) {
        // The flags are set again before each attempt, so any invalidation by that attempt would
        // show.
        station_->validate(true);
        EXPECT_FALSE(station_->remove(room));
        EXPECT_TRUE(station_->validLogical);
    }
    EXPECT_FALSE(station_->remove(nullptr));
    EXPECT_EQ(station_->numCells(), cells);
    EXPECT_EQ(station_->rooms.size(), 2u);
    // The shared corridor keeps its north link to the core cell.
    EXPECT_TRUE(cellAt(*station_, -1, 0).links[Cell::N]);
    EXPECT_TRUE(effects_.sounds().empty());
}

TEST_F(StationTest, DisassemblingRefundsThreeQuartersOfThePricePlusTheStockButNoRawFood) {
    Room* room = quarters();  // price energy 4, material 6, food 4
    // Finishing the room makes its removal a sale with the sell sound, not a cancellation.
    room->completeConstruction();
    // Capacities are raised first so the stock added below fits.
    room->inventory->setMax(Resource::food, 4);
    room->inventory->setMax(Resource::rawfood, 4);
    room->inventory->add(Resource::food, 2);
    room->inventory->add(Resource::rawfood, 3);
    const int cells = station_->numCells();
    effects_.clear();

    ASSERT_TRUE(station_->remove(room));
    // Three quarters of energy 4, material 6 and food 4 are 3, 4.5 and 3. Material is credited as
    // 4, and food gets the room's 2 in stock on top for 5. The 3 raw food are dropped, not moved.
    EXPECT_EQ(coreGoods().get(Resource::energy), 3);
    EXPECT_EQ(coreGoods().get(Resource::material), 4);
    EXPECT_EQ(coreGoods().get(Resource::food), 5);
    EXPECT_EQ(coreGoods().get(Resource::rawfood), 0);
    // The raw food also leaves the removed room's own inventory.
    EXPECT_EQ(room->inventory->get(Resource::rawfood), 0);
    EXPECT_EQ(effects_.count(Sfx::room_sell), 1);
    // All four cells go, the corridor loses its link towards (0,0), and every removed cell is left
    // with no links.
    EXPECT_EQ(station_->numCells(), cells - 4);
    EXPECT_EQ(station_->get(0, 0), nullptr);
    EXPECT_FALSE(cellAt(*station_, -1, 0).links[Cell::E]);
    for (const Cell* cell : room->cellsOrdered()) EXPECT_FALSE(cell->hasLinks());
    EXPECT_EQ(station_->roomCount(), 0);
    EXPECT_FALSE(station_->validLogical);
}

TEST_F(StationTest, CancellingRefundsOnlyWhatWasDelivered) {
    Room* room = quarters();
    // The room is never finished, so its removal is a cancellation: the core gets exactly the 5
    // material and 1 energy delivered to the site, with no share of the price and no food.
    room->inventory->add(Resource::material, 5);
    room->inventory->add(Resource::energy, 1);
    effects_.clear();
    ASSERT_TRUE(station_->remove(room));
    EXPECT_EQ(coreGoods().get(Resource::material), 5);
    EXPECT_EQ(coreGoods().get(Resource::energy), 1);
    EXPECT_EQ(coreGoods().get(Resource::food), 0);
    EXPECT_EQ(effects_.count(Sfx::room_build_cancel), 1);
    EXPECT_EQ(effects_.count(Sfx::room_sell), 0);
}

TEST_F(StationTest, RemovingARoomTakesDownTheUnfinishedPiecesStandingOnIt) {
    Room* first = place(*station_, CellType::floor, {{0, 0}, {1, 0}});
    Room* second = place(*station_, CellType::floor, {{2, 0}});
    Room* third = place(*station_, CellType::floor, {{3, 0}});
    // apart hangs off the core's corridor below (-1,0), not off first, so the cascade must spare
    // it.
    Room* apart = place(*station_, CellType::floor, {{-1, 1}});
    // Each later piece stands on the one before: second's doorstep is a cell of first, and third's
    // is a cell of second.
    ASSERT_EQ(second->doorstep, first->get(1, 0));
    ASSERT_EQ(third->doorstep, second->get(2, 0));
    effects_.clear();
    // Removing first also takes down the unfinished second and third, leaving core, monolith and
    // apart, with one cancel sound for each removed piece.
    ASSERT_TRUE(station_->remove(first));
    EXPECT_EQ(station_->rooms.size(), 3u);
    EXPECT_EQ(station_->rooms.back(), apart);
    EXPECT_EQ(station_->get(3, 0), nullptr);
    EXPECT_EQ(effects_.count(Sfx::room_build_cancel), 3);
}

TEST_F(StationTest, AFinishedPieceStaysWhenItsDoorstepGoes) {
    Room* first = place(*station_, CellType::floor, {{0, 0}, {1, 0}});
    Room* second = place(*station_, CellType::floor, {{2, 0}});
    // Finished, so it survives the loss of its doorstep and keeps its entrance cell at (2,0).
    second->completeConstruction();
    ASSERT_TRUE(station_->remove(first));
    EXPECT_EQ(station_->rooms.back(), second);
    EXPECT_EQ(station_->get(2, 0), second->entrance);
}

TEST_F(StationTest, UnlinkingTowardsNothingIsLoggedAndSkipped) {
    Room* room = quarters();
    room->get(1, 1)->links[Cell::E] = true;  // a passage to (2,1), where no cell stands
    logLines_.clear();
    // Removal still succeeds; the link towards the missing cell is skipped, and a log line names
    // the position.
    ASSERT_TRUE(station_->remove(room));
    ASSERT_FALSE(logLines_.empty());
    EXPECT_NE(logLines_[0].find(": linking to emtpy cell at 2,1"), std::string::npos);
}

TEST_F(StationTest, UpgradeEffectsAndTheLaterUnlockWins) {
    station_->unlockUpgrade(Upgrade::minionSpeed, nullptr);
    station_->unlockUpgrade(Upgrade::delaySpawn, nullptr);
    station_->unlockUpgrade(Upgrade::minionBoost, nullptr);
    EXPECT_EQ(Settings::MINION_MOVE_SPEED, 1.1);
    EXPECT_EQ(Settings::ENEMY_SPAWN_DELAY, 270.0);
    EXPECT_TRUE(Settings::MINION_BOOST_ENABLE);
    // infiniteMaterials sets the consume multiplier to 0 and the harvester speed to 0.02.
    // betterHarvesters, unlocked after it, overwrites the multiplier with 0.8, so for a shared
    // setting the later unlock wins.
    station_->unlockUpgrade(Upgrade::infiniteMaterials, nullptr);
    EXPECT_EQ(Settings::HARVESTER_CONSUME_MULTIPLIER, 0.0);
    EXPECT_EQ(Settings::HARVESTER_SPEED, 0.02);
    station_->unlockUpgrade(Upgrade::betterHarvesters, nullptr);
    EXPECT_EQ(Settings::HARVESTER_CONSUME_MULTIPLIER, 0.8);
    // Five unlocks set five of the eight flags, each at the index of its upgrade's value.
    EXPECT_EQ(station_->upgrades, (std::vector<bool>{false, true, true, true, false, true, true, false}));
}

TEST_F(StationTest, CrewUpgradesQueueArrivalsOnWalkableCellsOfTheMonolith) {
    Room* monolith = station_->rooms.at(1);
    const std::vector<SpawnItem*>& queue = spawnQueueOf(*station_).queue;
    const std::size_t before = queue.size();

    station_->unlockUpgrade(Upgrade::instabuilders, nullptr);  // as on load: no crew
    EXPECT_EQ(queue.size(), before);
    // Without a room the flag is still set at index 4; only no arrivals are queued.
    EXPECT_TRUE(station_->upgrades[4]);

    // Unlocked again, now with the monolith: this call queues four instabuilders and the next six
    // normal crew, appended after the existing items.
    station_->unlockUpgrade(Upgrade::instabuilders, monolith);
    station_->unlockUpgrade(Upgrade::instantCrew, monolith);
    ASSERT_EQ(queue.size(), before + 10);
    // The crew's first four delays repeat the instabuilders', and two more follow; the tolerance
    // absorbs rounding in these fractions.
    const double instabuilders[] = {1.6, 2.0 + 2.0 / 15, 2.6, 3.0};
    const double crew[] = {1.6, 2.0 + 2.0 / 15, 2.6, 3.0, 3.0 + 1.0 / 3, 3.6};
    for (std::size_t i = 0; i < 10; ++i) {
        const SpawnItem& item = *queue[before + i];
        EXPECT_EQ(item.minion, i < 4 ? MinionType::instabuilder : MinionType::normal);
        EXPECT_NEAR(item.delay, i < 4 ? instabuilders[i] : crew[i - 4], 1e-9) << i;
        ASSERT_NE(item.cell, nullptr);
        EXPECT_TRUE(item.cell->walkable);
        // Every arrival stands on a walkable cell that belongs to the monolith.
        EXPECT_TRUE(monolith->contains(item.cell));
    }
}

TEST_F(StationTest, ClearingEmptiesTheStationForANewGame) {
    quarters();
    station_->unlockUpgrade(Upgrade::weaponRange, nullptr);
    station_->materialsExtracted = 4;
    station_->hasBuiltBarracks = true;
    // The old spawner is kept to show that clear installs a new one rather than keeping the old
    // one or leaving none.
    Spawner* oldQueue = station_->spawner;
    station_->clear();
    EXPECT_EQ(station_->numCells(), 0);
    EXPECT_TRUE(station_->rooms.empty());
    EXPECT_EQ(station_->upgrades, std::vector<bool>(8, false));
    EXPECT_EQ(station_->materialsExtracted, 0);
    EXPECT_FALSE(station_->hasBuiltBarracks);
    EXPECT_NE(station_->spawner, oldQueue);
    EXPECT_NE(station_->spawner, nullptr);
}

}  // namespace
}  // namespace bh

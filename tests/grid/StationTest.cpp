/*
 * Checks the station built from a small level by the shared station-model fixture: when it counts
 * as alive, what an update advances, how placed pieces become rooms, which room answers for a
 * position, and how removal refunds goods and takes down dependent pieces. Removal tests clear the
 * recorded effects and log lines first, so only the removal's own sounds and messages are counted.
 * The upgrade tests read the global Settings values and the spawn queue that unlocking changes.
 * The last test checks that clear resets everything a new game needs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/MinionType.h"
#include "actors/SpawnItem.h"
#include "actors/Spawner.h"
#include "core/Settings.h"
#include "core/WorldArena.h"
#include "grid/Core.h"
#include "grid/GridManager.h"
#include "grid/Inventory.h"
#include "grid/MonolithRoom.h"
#include "grid/Station.h"
#include "support/StationModelTestSupport.h"

namespace bh {
namespace {

// A core at (-1,-1) with owned corridors north (-1,-2) and south (-1,0); a monolith at (2,-2)
// in a ring of derelict corridors.
const std::vector<std::string> kStationLevel = {
    "..........", "......###.", "....#.#3#.", "....C.###.", "....#.....", "..........", "..........", "..........",
};

class StationTest : public StationModelTest {
protected:
    void SetUp() override {
        StationModelTest::SetUp();
        station = stationFrom(kStationLevel);
        station->core->update(2.5);  // complete, so it takes refunds
        // The refund totals in the removal tests assume a finished core, so a core still
        // unfinished after 2.5 s stops the test here.
        ASSERT_TRUE(station->core->constructed());
    }

    // Places a four-cell barrack east of the south corridor at (-1,0), joined to it through (0,0);
    // the refund test gives its price as energy 4, material 6, food 4.
    Room* quarters() { return place(*station, CellType::barrack, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}); }
    Inventory& coreGoods() { return *station->core->inventory; }

    Station* station = nullptr;
};

TEST_F(StationTest, AliveWhileTheCoreIsYoungOrControllableMinionsLive) {
    EXPECT_TRUE(station->alive());
    station->update(2.4);  // core 4.9 s old
    EXPECT_TRUE(station->alive());
    // At 5.1 s the core's age no longer keeps the station alive, and with no minions counted the
    // station dies, so the cut-off lies between 4.9 and 5.1 s.
    station->update(0.2);
    EXPECT_EQ(station->numMinions, 0);
    EXPECT_FALSE(station->alive());
    station->numMinions = 1;
    EXPECT_TRUE(station->alive());
    // A bare station built with no level still counts as alive.
    auto* empty = WorldArena::make<Station>();
    EXPECT_TRUE(empty->alive());
}

TEST_F(StationTest, UpdateRunsTheRoomsThenTheSpawnQueue) {
    Room* room = quarters();
    // Read before the update so the change in delay can be measured; both the room and the queue's
    // front item must move by the one 0.25 s step.
    const SpawnItem& first = *spawnQueueOf(*station).queue.front();
    const double due = first.delay;
    station->update(0.25);
    EXPECT_DOUBLE_EQ(room->age, 0.25);
    EXPECT_DOUBLE_EQ(first.delay, due - 0.25);
}

TEST_F(StationTest, PlacedPiecesCountAsRoomsFromThePlacement) {
    EXPECT_EQ(station->roomCount(), 0);
    // The core and the monolith from the level are counted in baseRoomCount, not in roomCount.
    EXPECT_EQ(station->baseRoomCount, 2);
    quarters();
    EXPECT_EQ(station->roomCount(), 1);
    EXPECT_FALSE(station->validLogical);
    EXPECT_FALSE(station->validVisual);
}

TEST_F(StationTest, ValidityFlagsAreClearedByChangesAndSetByValidation) {
    // Trace: after both validations, invalidate(false) clears only the visual flag; after
    // revalidating, invalidate(true) clears the logical flag as well.
    station->validate(true);
    station->validate(false);
    station->invalidate(false);
    EXPECT_TRUE(station->validLogical);
    EXPECT_FALSE(station->validVisual);
    station->validate(false);
    station->invalidate(true);
    EXPECT_FALSE(station->validLogical);
    EXPECT_FALSE(station->validVisual);
}

TEST_F(StationTest, TheEarliestRoomHoldingAPositionWins) {
    MonolithRoom* monolith = dynamic_cast<MonolithRoom*>(station->rooms.at(1));
    ASSERT_NE(monolith, nullptr);
    // (-1,0) belongs to the core because it adopted that owned corridor, and (3,-3) is a derelict
    // corridor cell in the monolith's ring.
    EXPECT_EQ(station->getRoom(-1, -1), station->core);
    EXPECT_EQ(station->getRoom(-1, 0), station->core);  // adopted corridor
    EXPECT_EQ(station->getRoom(3, -3), monolith);
    EXPECT_EQ(station->getRoom(0, 0), nullptr);
    Room* room = quarters();
    EXPECT_EQ(station->getRoom(1, 1), room);
}

TEST_F(StationTest, PlacingAppliesLinkRecordsMadeOnCopiesByPosition) {
    // The build flow previews on a copy of the station with a copy of the piece merged in.
    auto* piece = WorldArena::make<Room>(CellType::reactor, 0);
    piece->set(0, 0, WorldArena::make<Cell>(CellType::reactor));
    piece->set(0, 1, WorldArena::make<Cell>(CellType::reactor));
    GridManager::mergeAndMarkDoors(*piece);
    // The link records are made on the copies, so their cells are copy cells, not cells of piece
    // or of the station.
    Grid* stationCopy = station->clone();
    Grid* pieceCopy = piece->clone();
    stationCopy->merge(*pieceCopy);
    const std::optional<LinkMap> links = GridManager::makeLinks(*stationCopy, *pieceCopy);
    ASSERT_TRUE(links.has_value());
    const LinkRecord& entrance = links->begin()->second;
    ASSERT_TRUE(entrance.potentialEntrance);

    // Only positions are passed, and the asserts below show add finding the real cells there: the
    // piece's (0,0) becomes the entrance linked west to the corridor at (-1,0), which becomes its
    // doorstep.
    station->add(piece, entrance.one->getPosition(), entrance.two->getPosition(), *links);
    EXPECT_TRUE(piece->get(0, 0)->links[Cell::W]);
    EXPECT_TRUE(cellAt(*station, -1, 0).links[Cell::E]);
    EXPECT_EQ(piece->entrance, piece->get(0, 0));
    EXPECT_TRUE(piece->entrance->isEntrance);
    EXPECT_EQ(piece->doorstep, &cellAt(*station, -1, 0));
    EXPECT_EQ(piece->price, (Price{6, 2, 0}));
    EXPECT_EQ(piece->station, station);
    EXPECT_EQ(station->rooms.back(), piece);
}

TEST_F(StationTest, RemovalRefusesTheCoreAMonolithAndRoomsItDoesNotHold) {
    const int cells = station->numCells();
    effects.clear();
    auto* stranger = WorldArena::make<Room>(CellType::reactor, 0);
    // The stranger holds the corridor cell (-1,0) but was never added, so remove must refuse it
    // without touching that shared cell or its north link to the core.
    stranger->set(-1, 0, &cellAt(*station, -1, 0));  // shares a station cell but was never placed
    for (Room* room : {static_cast<Room*>(station->core), station->rooms.at(1), stranger}) {
        station->validate(true);
        EXPECT_FALSE(station->remove(room));
        EXPECT_TRUE(station->validLogical);
    }
    EXPECT_FALSE(station->remove(nullptr));
    EXPECT_EQ(station->numCells(), cells);
    EXPECT_EQ(station->rooms.size(), 2u);
    EXPECT_TRUE(cellAt(*station, -1, 0).links[Cell::N]);
    EXPECT_TRUE(effects.sounds().empty());
}

TEST_F(StationTest, DisassemblingRefundsThreeQuartersOfThePricePlusTheStockButNoRawFood) {
    Room* room = quarters();  // price energy 4, material 6, food 4
    room->completeConstruction();
    room->inventory->setMax(Resource::food, 4);
    room->inventory->setMax(Resource::rawfood, 4);
    room->inventory->add(Resource::food, 2);
    room->inventory->add(Resource::rawfood, 3);
    const int cells = station->numCells();
    effects.clear();

    // Refund trace: three quarters of energy 4 is 3 and of material 6 is 4.5, kept as 4; food
    // gives 3 from the price plus the 2 in stock, making 5, while the 3 raw food are dropped and
    // emptied from the room.
    ASSERT_TRUE(station->remove(room));
    EXPECT_EQ(coreGoods().get(Resource::energy), 3);
    EXPECT_EQ(coreGoods().get(Resource::material), 4);
    EXPECT_EQ(coreGoods().get(Resource::food), 5);
    EXPECT_EQ(coreGoods().get(Resource::rawfood), 0);
    EXPECT_EQ(room->inventory->get(Resource::rawfood), 0);
    EXPECT_EQ(effects.count(Sfx::room_sell), 1);
    EXPECT_EQ(station->numCells(), cells - 4);
    EXPECT_EQ(station->get(0, 0), nullptr);
    EXPECT_FALSE(cellAt(*station, -1, 0).links[Cell::E]);
    for (const Cell* cell : room->cellsOrdered()) EXPECT_FALSE(cell->hasLinks());
    EXPECT_EQ(station->roomCount(), 0);
    EXPECT_FALSE(station->validLogical);
}

TEST_F(StationTest, CancellingRefundsOnlyWhatWasDelivered) {
    // Never completed, so removal is a cancellation: the core gets back exactly the 5 material and
    // 1 energy delivered, with no share of the price, and the cancel sound plays instead of the
    // sale sound.
    Room* room = quarters();
    room->inventory->add(Resource::material, 5);
    room->inventory->add(Resource::energy, 1);
    effects.clear();
    ASSERT_TRUE(station->remove(room));
    EXPECT_EQ(coreGoods().get(Resource::material), 5);
    EXPECT_EQ(coreGoods().get(Resource::energy), 1);
    EXPECT_EQ(coreGoods().get(Resource::food), 0);
    EXPECT_EQ(effects.count(Sfx::room_build_cancel), 1);
    EXPECT_EQ(effects.count(Sfx::room_sell), 0);
}

TEST_F(StationTest, RemovingARoomTakesDownTheUnfinishedPiecesStandingOnIt) {
    Room* first = place(*station, CellType::floor, {{0, 0}, {1, 0}});
    Room* second = place(*station, CellType::floor, {{2, 0}});
    Room* third = place(*station, CellType::floor, {{3, 0}});
    Room* apart = place(*station, CellType::floor, {{-1, 1}});
    // Each later piece's doorstep is a cell of the one before, forming the chain first, second,
    // third; apart is not on that chain.
    ASSERT_EQ(second->doorstep, first->get(1, 0));
    ASSERT_EQ(third->doorstep, second->get(2, 0));
    effects.clear();
    // Removing first also cancels second and third through the chain, which gives three cancel
    // sounds and leaves three rooms with apart last.
    ASSERT_TRUE(station->remove(first));
    EXPECT_EQ(station->rooms.size(), 3u);
    EXPECT_EQ(station->rooms.back(), apart);
    EXPECT_EQ(station->get(3, 0), nullptr);
    EXPECT_EQ(effects.count(Sfx::room_build_cancel), 3);
}

TEST_F(StationTest, AFinishedPieceStaysWhenItsDoorstepGoes) {
    Room* first = place(*station, CellType::floor, {{0, 0}, {1, 0}});
    Room* second = place(*station, CellType::floor, {{2, 0}});
    second->completeConstruction();
    ASSERT_TRUE(station->remove(first));
    EXPECT_EQ(station->rooms.back(), second);
    EXPECT_EQ(station->get(2, 0), second->entrance);
}

TEST_F(StationTest, UnlinkingTowardsNothingIsLoggedAndSkipped) {
    Room* room = quarters();
    room->get(1, 1)->links[Cell::E] = true;  // a passage to (2,1), where no cell stands
    logLines.clear();
    // Removal still succeeds; the dangling link only produces a log line naming the missing
    // position 2,1.
    ASSERT_TRUE(station->remove(room));
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines[0].find(": linking to emtpy cell at 2,1"), std::string::npos);
}

TEST_F(StationTest, UpgradeEffectsAndTheLaterUnlockWins) {
    station->unlockUpgrade(Upgrade::minionSpeed, nullptr);
    station->unlockUpgrade(Upgrade::delaySpawn, nullptr);
    station->unlockUpgrade(Upgrade::minionBoost, nullptr);
    EXPECT_EQ(Settings::MINION_MOVE_SPEED, 1.1);
    EXPECT_EQ(Settings::ENEMY_SPAWN_DELAY, 270.0);
    EXPECT_TRUE(Settings::MINION_BOOST_ENABLE);
    station->unlockUpgrade(Upgrade::infiniteMaterials, nullptr);
    EXPECT_EQ(Settings::HARVESTER_CONSUME_MULTIPLIER, 0.0);
    EXPECT_EQ(Settings::HARVESTER_SPEED, 0.02);
    // Unlocked after infiniteMaterials, betterHarvesters overwrites the consume multiplier of 0
    // with 0.8, so the later unlock decides the shared setting.
    station->unlockUpgrade(Upgrade::betterHarvesters, nullptr);
    EXPECT_EQ(Settings::HARVESTER_CONSUME_MULTIPLIER, 0.8);
    // There is one flag per upgrade in a vector of eight, and the five unlocks set indexes 1, 2,
    // 3, 5 and 6.
    EXPECT_EQ(station->upgrades, (std::vector<bool>{false, true, true, true, false, true, true, false}));
}

TEST_F(StationTest, CrewUpgradesQueueArrivalsOnWalkableCellsOfTheMonolith) {
    Room* monolith = station->rooms.at(1);
    const std::vector<SpawnItem*>& queue = spawnQueueOf(*station).queue;
    const std::size_t before = queue.size();

    station->unlockUpgrade(Upgrade::instabuilders, nullptr);  // as on load: no crew
    EXPECT_EQ(queue.size(), before);
    EXPECT_TRUE(station->upgrades[4]);

    // Unlocking instabuilders again with the monolith still queues its crew, although the flag is
    // already set: four instabuilders, then six normal crew for instantCrew.
    station->unlockUpgrade(Upgrade::instabuilders, monolith);
    station->unlockUpgrade(Upgrade::instantCrew, monolith);
    ASSERT_EQ(queue.size(), before + 10);
    // Both lists share the same delays, whose gaps shrink by 1/15 each time: 1.6, then +8/15,
    // +7/15, +6/15, +5/15 and +4/15, reaching 3.6 for the sixth.
    const double instabuilders[] = {1.6, 2.0 + 2.0 / 15, 2.6, 3.0};
    const double crew[] = {1.6, 2.0 + 2.0 / 15, 2.6, 3.0, 3.0 + 1.0 / 3, 3.6};
    for (std::size_t i = 0; i < 10; ++i) {
        const SpawnItem& item = *queue[before + i];
        EXPECT_EQ(item.minion, i < 4 ? MinionType::instabuilder : MinionType::normal);
        EXPECT_NEAR(item.delay, i < 4 ? instabuilders[i] : crew[i - 4], 1e-9) << i;
        ASSERT_NE(item.cell, nullptr);
        EXPECT_TRUE(item.cell->walkable);
        EXPECT_TRUE(monolith->contains(item.cell));
    }
}

TEST_F(StationTest, ClearingEmptiesTheStationForANewGame) {
    quarters();
    station->unlockUpgrade(Upgrade::weaponRange, nullptr);
    station->materialsExtracted = 4;
    station->hasBuiltBarracks = true;
    Spawner* oldQueue = station->spawner;
    station->clear();
    EXPECT_EQ(station->numCells(), 0);
    EXPECT_TRUE(station->rooms.empty());
    EXPECT_EQ(station->upgrades, std::vector<bool>(8, false));
    EXPECT_EQ(station->materialsExtracted, 0);
    EXPECT_FALSE(station->hasBuiltBarracks);
    EXPECT_NE(station->spawner, oldQueue);
    EXPECT_NE(station->spawner, nullptr);
}

}  // namespace
}  // namespace bh

/*
 * Checks a Room's life from delivery to a running module on a station built from kSmallLevel.
 * Delivered resources raise constructionProgress toward the price, and completion happens in the
 * following update. Completion uses up the inventory, builds the cells, creates a module for
 * producing types and staggers the cells' spawn progress. The module only runs once every cell has
 * appeared. FakeModule records how long it was updated, so the tests can see when the room starts
 * driving its module. Activity decay, the wrapping in getResourceCell and the particles for
 * inventory additions are covered as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/WorldArena.h"
#include "support/StationModelTestSupport.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/modules/ModuleBase.h"
#include "world/modules/WeaponModule.h"

namespace bh {
namespace {

// A module that writes down how long it ran.
class FakeModule : public ModuleBase {
public:
    // Resource::none gives the fake module no resource of its own, so only its update time is
    // observed.
    explicit FakeModule(Room& owner) : ModuleBase(&owner, Resource::none) {}
    double updatedFor = 0.0;
    // Adds up every dt it is given, so the total shows both whether and how long the room ran it.
    void update(double dt) override { updatedFor += dt; }
};

// A core at (-1,-1) with corridors north and south of it; room pieces go east of the south one.
const std::vector<std::string> kSmallLevel = {
    "..........", "..........", "....#.....", "....C.....", "....#.....", "..........", "..........", "..........",
};

class RoomTest : public StationModelTest {
protected:
    void SetUp() override {
        StationModelTest::SetUp();
        // Each test gets its own station from the level text, so rooms placed in one test never
        // reach another.
        station_ = stationFrom(kSmallLevel);
    }

    // A weapons room (price 2/2/2) east of the south corridor.
    Room* weapons() { return place(*station_, CellType::weapon, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}); }

    // Only adds to the inventory. The room judges the amounts on its next update, not here.
    void deliver(Room& room, int energy, int material, int food) {
        room.inventory->add(Resource::energy, energy);
        room.inventory->add(Resource::material, material);
        room.inventory->add(Resource::food, food);
    }

    Station* station_ = nullptr;
};

// The price totals 6. Delivering 1/2/1 gives 4 of 6 counted, so progress is 4/6. Adding 5/5/1
// raises the holdings to 6/7/2, each counted only up to 2, so the total reaches 6 of 6. The room
// still stays unfinished until update runs.
TEST_F(RoomTest, ProgressIsTheDeliveredShareAndCompletesInTheNextUpdate) {
    Room* room = weapons();
    EXPECT_EQ(room->price, (Price{2, 2, 2}));
    deliver(*room, 1, 2, 1);
    room->update(0.1);
    EXPECT_DOUBLE_EQ(room->constructionProgress, 4.0 / 6.0);
    deliver(*room, 5, 5, 1);  // the surplus is cut at the price
    EXPECT_FALSE(room->constructed());
    room->update(0.1);
    EXPECT_TRUE(room->constructed());
    EXPECT_EQ(room->constructionProgress, 1.0);
}

// Completion empties the deliveries: energy reads 0, and the material capacity drops to 0 so no
// more can be stored.
TEST_F(RoomTest, CompletionUsesUpTheDeliveriesBuildsCellsAndStaggersTheirAppearance) {
    Room* room = weapons();
    deliver(*room, 2, 2, 2);
    room->update(0.1);
    ASSERT_TRUE(room->constructed());
    EXPECT_EQ(room->inventory->get(Resource::energy), 0);
    EXPECT_EQ(room->inventory->getMax(Resource::material), 0);
    ASSERT_NE(dynamic_cast<WeaponModule*>(room->module), nullptr);
    EXPECT_TRUE(room->module->belongsTo(*room));
    // Spawn progress starts at 0 for the first cell and 0.22 lower for each following one, in cell
    // order, so the cells rise one after another.
    double expected = 0.0;
    for (const Cell* cell : room->cellsOrdered()) {
        EXPECT_TRUE(cell->constructed);
        EXPECT_DOUBLE_EQ(cell->spawnProgress, expected);
        expected -= 0.22;
    }
    EXPECT_EQ(room->cellsOrdered()[0], room->entrance);
}

// The first update completes the room. From then on, validate(true) marks the station valid before
// each frame, so a station found invalid after update was invalidated in that frame.
TEST_F(RoomTest, CellsAppearOverTwoSecondsAndTheStationHearsOnceWhenAllAreIn) {
    Room* room = weapons();
    deliver(*room, 2, 2, 2);
    room->update(1.0 / 60);
    ASSERT_TRUE(room->constructed());
    std::vector<double> reachedAt(4, -1.0);
    int invalidations = 0;
    for (int frame = 1; frame <= 180; ++frame) {
        station_->validate(true);
        room->update(1.0 / 60);
        if (!station_->validLogical) ++invalidations;
        for (std::size_t i = 0; i < 4; ++i) {
            if (reachedAt[i] < 0 && room->cellsOrdered()[i]->spawnProgress >= 1.0) reachedAt[i] = frame / 60.0;
        }
    }
    // The crossing times fit a rise of 0.83 per second from the staggered starts. Cell 0 needs 1.0
    // / 0.83 ≈ 1.205 s, and cell 3 needs 1.66 / 0.83 = 2.0 s. Each is allowed one frame of slack.
    const double expected[] = {1.0 / 0.83, 1.22 / 0.83, 1.44 / 0.83, 1.66 / 0.83};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(reachedAt[i], expected[i], 1.0 / 60 + 1e-9) << i;
    // Only one frame in three seconds invalidates the station: the one in which the last cell
    // comes in.
    EXPECT_EQ(invalidations, 1);
    EXPECT_TRUE(room->allCellsSpawned);
}

TEST_F(RoomTest, ModuleRunsOnlyOnceEveryCellHasAppeared) {
    Room* room = weapons();
    deliver(*room, 2, 2, 2);
    room->update(0.5);
    ASSERT_NE(room->module, nullptr);
    // Replaces the WeaponModule that completion made, so the update time the room hands its module
    // can be read.
    auto* module = WorldArena::make<FakeModule>(*room);
    room->module = module;
    for (int frame = 0; frame < 100 && !room->allCellsSpawned; ++frame) room->update(0.25);
    ASSERT_TRUE(room->allCellsSpawned);
    // The 0.25-second steps end in the frame that sets allCellsSpawned, and the module got nothing
    // in that frame either.
    EXPECT_EQ(module->updatedFor, 0.0);  // not even in the frame the last cell came in
    room->update(0.25);
    EXPECT_DOUBLE_EQ(module->updatedFor, 0.25);
}

// Building each room with a single cell and calling completeConstruction directly skips the price
// and delivery. These six types get a module, and a floor room gets none.
TEST_F(RoomTest, ModulesOnlyForTheProducingTypes) {
    const CellType withModule[] = {CellType::weapon,  CellType::barrack, CellType::harvester,
                                   CellType::reactor, CellType::garden,  CellType::kitchen};
    for (CellType type : withModule) {
        auto* room = WorldArena::make<Room>(type, 0);
        room->set(0, 0, WorldArena::make<Cell>(type));
        room->completeConstruction();
        EXPECT_NE(room->module, nullptr) << cellTypeName(type);
    }
    auto* corridor = WorldArena::make<Room>(CellType::floor, 0);
    corridor->set(0, 0, WorldArena::make<Cell>(CellType::floor));
    corridor->completeConstruction();
    EXPECT_EQ(corridor->module, nullptr);
}

// The weapons room completes within its first half second, so no completion sound plays.
TEST_F(RoomTest, CompletionSoundsOnlyAfterTheFirstSecond) {
    Room* quick = weapons();
    deliver(*quick, 2, 2, 2);
    quick->update(0.5);
    EXPECT_EQ(effects_.count(Sfx::room_build_complete), 0);

    // The reactor is updated for 1.5 s before anything is delivered, so it completes after its
    // first second and its sound plays at its averaged centre.
    Room* slow = place(*station_, CellType::reactor, {{-1, 1}, {-1, 2}, {0, 2}, {0, 3}});
    slow->update(1.5);
    deliver(*slow, 6, 2, 0);
    slow->update(0.1);
    ASSERT_TRUE(slow->constructed());
    ASSERT_EQ(effects_.count(Sfx::room_build_complete), 1);
    EXPECT_DOUBLE_EQ(effects_.entries.back().x, slow->avgCenterX);
    EXPECT_DOUBLE_EQ(effects_.entries.back().y, slow->avgCenterY);
}

TEST_F(RoomTest, ARoomWithoutAPriceNeverCompletesThroughDeliveries) {
    Core* core = station_->core;
    // Room::update is called explicitly, bypassing Core's own update. With no price, deliveries
    // can never raise progress above 0.
    for (int i = 0; i < 3; ++i) core->Room::update(1.0);  // the room's own update, no countdown
    EXPECT_EQ(core->constructionProgress, 0.0);
    EXPECT_FALSE(core->constructed());
}

// Ten additions of 0.06 would make 0.6, but activity stops at 0.3. Two seconds then take it to
// 0.2, a loss of 0.05 per second. The next ten seconds take it to exactly 0 rather than below.
TEST_F(RoomTest, ActivityIsCappedAndDecays) {
    Room* room = weapons();
    for (int i = 0; i < 10; ++i) room->addActivity(0.06);
    EXPECT_DOUBLE_EQ(room->activity, 0.3);
    room->update(2.0);
    EXPECT_NEAR(room->activity, 0.2, 1e-12);
    room->update(10.0);
    EXPECT_EQ(room->activity, 0.0);
}

// Index 0 never selects a cell. A one-cell room shows every other index on its only cell, and an
// empty room returns nullptr for any index instead of looping.
TEST_F(RoomTest, ResourceCellWrapsWithoutLoopingForEveryRoomSize) {
    struct Case {
        int cells;
        int index;
        int expected;  // position in the cell list, -1 for none
    };
    const Case cases[] = {
        {4, 0, -1}, {4, 1, 3},  {4, 4, 0}, {4, 5, 2}, {4, 7, 0},
        {4, 8, 2},  {1, 0, -1}, {1, 1, 0}, {1, 5, 0},  // one cell: everything shows on it
        {0, 0, -1}, {0, 3, -1},
    };
    for (const Case& c : cases) {
        auto* room = WorldArena::make<Room>(CellType::reactor, 0);
        for (int i = 0; i < c.cells; ++i) room->set(i, 0, WorldArena::make<Cell>(CellType::reactor));
        // Marks the room finished without completeConstruction, so its cells stay exactly as
        // placed here.
        room->constructionProgress = 1.0;
        const Cell* cell = room->getResourceCell(c.index);
        const Cell* expected = c.expected < 0 ? nullptr : room->cellsOrdered()[static_cast<std::size_t>(c.expected)];
        EXPECT_EQ(cell, expected) << c.cells << " cells, index " << c.index;
    }
}

TEST_F(RoomTest, AdditionsRiseAsParticlesExceptInTheCore) {
    Room* room = weapons();
    // Adding one food to the unfinished room raises exactly one rising particle of the food kind,
    // at the entrance's x.
    room->inventory->add(Resource::food);
    const auto rising = [&] { return effects_.ofKind(RecordingWorldEffects::Kind::risingRain); };
    ASSERT_EQ(rising().size(), 1u);
    EXPECT_EQ(rising()[0].particle, ParticleType::resourceSpawnFood);
    EXPECT_EQ(rising()[0].x, room->entrance->x);  // unbuilt: shown on the entrance
    room->inventory->remove(Resource::food);
    // Once the core counts as finished, an addition to its inventory raises no new particle, so
    // the count stays at one.
    station_->core->constructionProgress = 1.0;
    station_->core->inventory->add(Resource::material);
    EXPECT_EQ(rising().size(), 1u);
}

}  // namespace
}  // namespace bh

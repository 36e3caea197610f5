// A world's set-up and its time: a new or resumed station is counted as it is set up, a new game
// forgets the last crew, a frame on the world's clock runs in the game's frame-loop order, and two
// worlds in one process keep their job totals and path-finding clocks apart.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "assetgen/LevelMaps.h"
#include "core/NullWorldEffects.h"
#include "core/Resource.h"
#include "core/WorldArena.h"
#include "platform/Tweener.h"
#include "platform/headless/ManualClock.h"
#include "support/FreshServices.h"
#include "support/ManualWorldClock.h"
#include "support/SimHarness.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/actors/Minion.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/LevelData.h"
#include "world/grid/Pathfinder.h"
#include "world/grid/ResourceManager.h"
#include "world/grid/Station.h"
#include "world/tasks/TaskManager.h"

namespace bh {
namespace {

// A core with a corridor running east of it: the corridor's ends at (-2, -1) and (2, -1) lie five
// cells apart along it.
const std::vector<std::string> kCorridorStation = {"C#####"};

const std::vector<std::string> kRingStation = {
    "........", ".######.", ".#CC..#.", ".#CC..#.", ".######.", "........",
};

struct Stock {
    int energy;
    int material;
    int food;
    bool operator==(const Stock&) const = default;
};

Stock totalsOf(const ResourceManager& totals) { return {totals.energy, totals.material, totals.food}; }

Stock heldByTheCore(const Station& station) {
    const Inventory& held = *station.core->inventory;
    return {held.get(Resource::energy), held.get(Resource::material), held.get(Resource::food)};
}

std::size_t crewListed(const TaskManager& tasks) {
    std::size_t listed = 0;
    for (const TaskRecord& record : *tasks.tasks()) listed += record.active.size() + record.inactive.size();
    return listed;
}

// The totals are counted as a new or a loaded station is set up, before anything reads them: never
// the last game's, never none. The early station's stock stands at the core alone.
TEST(WorldSetUpTest, ANewOrResumedStationsStockIsCountedAsItIsSetUp) {
    const struct {
        const char* what;
        void (*begin)(SimHarness&);
    } cases[] = {
        {"a new game", [](SimHarness& h) { h.newGame(); }},
        {"a resumed game", [](SimHarness& h) { h.saveAndLoad(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimHarness h(kRingStation);
        h.runSeconds(8);  // the start stock has arrived
        ASSERT_NE(heldByTheCore(h.station()), (Stock{0, 0, 0}));
        ResourceManager& totals = h.resources();
        totals.energy = totals.material = totals.food = -1;  // whatever the last count said
        c.begin(h);
        EXPECT_EQ(totalsOf(totals), heldByTheCore(h.station()));
    }
}

TEST(WorldSetUpTest, ANewGameLeavesTheJobTotalsNamingNoneOfTheLastCrew) {
    SimHarness h(kRingStation);
    h.runSeconds(8);
    ASSERT_GT(crewListed(h.tasks()), 0u);
    h.newGame();
    ASSERT_TRUE(h.tasks().tasks().has_value()) << "the kinds and their availability stay until the next count";
    EXPECT_EQ(crewListed(h.tasks()), 0u);
}

// Around a frame the world's clock does what the game's frame loop does: the tweens step to the
// clock's time, then the frame runs at that time, then the clock moves on a frame. The game's own
// clock leaves both to its platform.
TEST(WorldSetUpTest, AFrameStepsTheTweensToItsTimeFirstAndMovesAManualClockAfterIt) {
    test::FreshServices services;
    struct Seen : World::Hooks {
        explicit Seen(const pf::Clock& time) : clock(time) {}
        void beforeMoving(double) override { log.push_back("frame at " + std::to_string(clock.ms())); }
        const pf::Clock& clock;
        std::vector<std::string> log;
    };
    pf::ManualClock clock;
    pf::Tweener tweens(clock);
    ManualWorldClock manual(clock, tweens);
    World world(NullWorldEffects::instance(), manual);
    Seen seen(clock);
    tweens.timer(0.04).onComplete([&] { seen.log.push_back("tween at " + std::to_string(clock.ms())); });
    for (int frame = 0; frame < 4; ++frame) world.runFrame({.frameUnits = 1, .gameSpeed = 1.0 / 60}, seen);
    EXPECT_EQ(seen.log,
              (std::vector<std::string>{"frame at 0", "frame at 16", "frame at 33", "tween at 50", "frame at 50"}));
    EXPECT_EQ(clock.ms(), 66u);

    WorldClock platforms(tweens);
    World game(NullWorldEffects::instance(), platforms);
    bool stepped = false;
    tweens.timer(0).onComplete([&] { stepped = true; });
    game.runFrame({.frameUnits = 1, .gameSpeed = 1.0 / 60});
    EXPECT_FALSE(stepped);
    EXPECT_EQ(clock.ms(), 66u);
}

// Each world counts its own crew and ages its own path finding on its own clock.
TEST(WorldSetUpTest, TwoWorldsSideBySideKeepTheirOwnJobTotalsAndPathClocks) {
    test::FreshServices services;
    const pf::Bitmap level = assetgen::bitmapFromAscii(kCorridorStation);
    LevelData::setLoader([level](const std::string&) { return std::optional<pf::Bitmap>(level); });
    struct OwnWorld {
        OwnWorld() { world.startStation("corridor"); }
        Station& station() { return world.station(); }
        pf::ManualClock clock;
        pf::Tweener tweens{clock};
        ManualWorldClock time{clock, tweens};
        World world{NullWorldEffects::instance(), time};
    };
    OwnWorld crewed;
    OwnWorld empty;

    for (int k = 0; k < 2; ++k) {
        crewed.station().addMinion(WorldArena::make<Minion>(&crewed.station(), crewed.station().core->entrance));
    }
    crewed.world.tasks().update();
    empty.world.tasks().update();
    EXPECT_EQ(crewListed(crewed.world.tasks()), 2u);
    EXPECT_EQ(crewListed(empty.world.tasks()), 0u);

    // The same length measured in both, then the corridor cut in both: only the world whose clock
    // passed the cache's 30 s measures it again.
    for (OwnWorld* own : {&crewed, &empty}) {
        Station& station = own->station();
        ASSERT_EQ(station.pathfinder->measure(*station.get(2, -1), *station.get(-2, -1)), 5);
        station.set(0, -1, nullptr);
    }
    crewed.clock.advance(30000);
    EXPECT_EQ(crewed.station().pathfinder->measure(*crewed.station().get(2, -1), *crewed.station().get(-2, -1)), -1);
    EXPECT_EQ(empty.station().pathfinder->measure(*empty.station().get(2, -1), *empty.station().get(-2, -1)), 5);
}

}  // namespace
}  // namespace bh

// The world's one frame as every caller runs it: where the game root's hooks come, what a pause and
// the loss stop, and the once-a-second totals counted in frame units.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CellType.h"
#include "support/SimHarness.h"
#include "world/World.h"
#include "world/grid/BuildManager.h"
#include "world/grid/Core.h"
#include "world/grid/ResourceManager.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

const std::vector<std::string> kLevel = {
    "........", ".######.", ".#CC..#.", ".#CC..#.", ".######.", "........",
};

// Writes down every hook the step runs, with the core's age where it matters.
class RecordingHooks : public World::Hooks {
public:
    explicit RecordingHooks(const Station& station) : station_(station) {}
    bool paused() const override { return pause; }
    void beforeMoving(double frameUnits) override {
        calls.push_back("before " + std::to_string(static_cast<int>(frameUnits)) + " at " + age());
    }
    void totalsRefreshed() override { calls.push_back("totals"); }
    void afterMoving(double, double) override { calls.push_back("after at " + age()); }
    void redrawStation() override { calls.push_back(station_.validVisual ? "redraw of a valid station" : "redraw"); }

    bool pause = false;
    std::vector<std::string> calls;

private:
    std::string age() const { return std::to_string(static_cast<int>(station_.core->age * 60 + 0.5)); }
    const Station& station_;
};

class WorldStepTest : public ::testing::Test {
protected:
    WorldStepTest() : h_(kLevel), hooks_(h_.station()) {
        h_.run(1);
        hooks_.calls.clear();
    }
    double step(double frameUnits) {
        return h_.world().step({.frameUnits = frameUnits, .gameSpeed = 1.0 / 60}, hooks_);
    }

    SimHarness h_;
    RecordingHooks hooks_;
};

TEST_F(WorldStepTest, TheGameRootsHooksComeAroundTheStationsMoveAndTheRedrawBeforeValidation) {
    h_.station().invalidate(false);
    EXPECT_DOUBLE_EQ(step(2), 2.0 / 60) << "seconds of game time moved";
    EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"before 2 at 1", "after at 3", "redraw"}));
    EXPECT_TRUE(h_.station().validVisual);
}

TEST_F(WorldStepTest, TheTotalsComeInTurnsOnceSixtyFrameUnitsHavePassed) {
    // The jobs are also recounted whenever the station changes logically: count the refreshes by the
    // hook and the resources' recount by its event.
    int resourceRefreshes = 0;
    h_.world().resources().addEventListener(ResourceManager::CHANGE, [&](pf::Event&) { ++resourceRefreshes; });
    const auto refreshes = [&] { return std::count(hooks_.calls.begin(), hooks_.calls.end(), "totals"); };
    h_.world().delay = 0;
    h_.world().delaytoggle = false;
    for (int frame = 0; frame < 3; ++frame) step(20);  // 60 frame units: not yet past the mark
    EXPECT_EQ(refreshes(), 0);
    step(20);  // past it: the jobs' turn, and the count starts again
    EXPECT_EQ(refreshes(), 1);
    EXPECT_EQ(resourceRefreshes, 0);
    EXPECT_TRUE(h_.world().delaytoggle) << "the resources come next";
    EXPECT_DOUBLE_EQ(h_.world().delay, 0);
    for (int frame = 0; frame < 3; ++frame) step(30);
    EXPECT_EQ(refreshes(), 2);
    EXPECT_EQ(resourceRefreshes, 1);
    EXPECT_FALSE(h_.world().delaytoggle);
}

TEST_F(WorldStepTest, PausedNothingMovesAndTheGameRootIsNotAskedToMoveEither) {
    const double age = h_.station().core->age;
    hooks_.pause = true;
    EXPECT_EQ(step(1), 0);
    EXPECT_TRUE(hooks_.calls.empty());
    EXPECT_EQ(h_.station().core->age, age);
    EXPECT_EQ(h_.world().delay, 1) << "the pause does not count towards the totals";
}

TEST_F(WorldStepTest, AfterTheLossTheSelectionAndThePieceGoAndNothingMoves) {
    h_.build().showRoom(CellType::floor);
    ASSERT_NE(h_.build().room, nullptr);
    h_.station().core->age = 10;
    h_.station().numMinions = 0;
    const double age = h_.station().core->age;
    EXPECT_EQ(step(1), 0);
    EXPECT_EQ(h_.build().room, nullptr);
    EXPECT_EQ(h_.build().selected(), nullptr);
    EXPECT_EQ(h_.station().core->age, age);
    EXPECT_EQ(hooks_.calls.front(), "before 1 at 600") << "the game root still runs its input";
}

}  // namespace
}  // namespace bh

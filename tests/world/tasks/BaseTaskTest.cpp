// The job base: the room search, the re-plan, the periodic cycle, distance scores, arrivals.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "core/Settings.h"
#include "support/SimHarness.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Pathfinder.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"
#include "world/tasks/BaseTask.h"

namespace bh {
namespace {

const std::vector<std::string> kRing = {
    ".........", ".........", "...###...", "...#C#...", "...###...", ".........", ".........",
};

// A job whose rooms score from tables given at construction, counting its arrivals.
class TableTask : public BaseTask {
public:
    TableTask(Minion* worker, Station* owner, std::map<const Room*, double> home, std::map<const Room*, double> source)
        : BaseTask(TaskType::idle, worker, owner), homeScores(std::move(home)), sourceScores(std::move(source)) {}

    std::map<const Room*, double> homeScores;
    std::map<const Room*, double> sourceScores;
    int recalculations = 0;
    int homeArrivals = 0;
    int sourceArrivals = 0;

    double scoreHomeRoom(Room& room) override { return scoreOf(homeScores, room); }
    double scoreSourceRoom(Room& room) override { return scoreOf(sourceScores, room); }
    void recalculate() override {
        ++recalculations;
        BaseTask::recalculate();
    }
    void arriveAtHome() override { ++homeArrivals; }
    void arriveAtSource() override { ++sourceArrivals; }

private:
    static double scoreOf(const std::map<const Room*, double>& scores, const Room& room) {
        const auto found = scores.find(&room);
        return found == scores.end() ? -1.0 : found->second;
    }
};

class BaseTaskTest : public ::testing::Test {
protected:
    BaseTaskTest() : h_(kRing) {
        // Three corridor pieces around the ring, each with its entrance as its task cell.
        for (int y = -4; y <= 3 && pieces_.size() < 3; ++y) {
            for (int x = -4; x <= 3 && pieces_.size() < 3; ++x) {
                if (Room* room = h_.tryPlace(CellType::floor, 6, 0, x, y)) pieces_.push_back(room);
            }
        }
        minion_ = h_.addMinion(h_.station().core->doorstep);
    }
    TableTask* job(std::map<const Room*, double> home, std::map<const Room*, double> source = {}) {
        return BaseTask::make<TableTask>(minion_, &h_.station(), std::move(home), std::move(source));
    }

    SimHarness h_;
    std::vector<Room*> pieces_;
    Minion* minion_ = nullptr;
};

// The best score of at least 0 wins; ties go to the room earlier in the station's list.
TEST_F(BaseTaskTest, FindRoomTakesTheFirstBestScoreOfAtLeastZero) {
    ASSERT_EQ(pieces_.size(), 3u);
    struct Case {
        const char* what;
        std::vector<double> scores;  // of the three pieces, in list order
        int chosen;                  // -1: none
    };
    const Case cases[] = {
        {"nothing eligible", {-1, -0.001, -5}, -1},
        {"exactly 0 is eligible", {-1, 0, -1}, 1},
        {"a tie goes to the earlier", {0.5, 0.5, 0.2}, 0},
        {"the highest", {0.2, 0.7, 0.9}, 2},
    };
    for (const Case& c : cases) {
        std::map<const Room*, double> scores;
        for (std::size_t k = 0; k < pieces_.size(); ++k) scores[pieces_[k]] = c.scores[k];
        TableTask* task = job(scores);
        EXPECT_EQ(task->findRoom(true), c.chosen < 0 ? nullptr : pieces_[static_cast<std::size_t>(c.chosen)]) << c.what;
    }
}

// A job plans while it is made, with its own kind's scores (the planning is virtual).
TEST_F(BaseTaskTest, AMadeJobHasPlannedWithItsOwnScores) {
    TableTask* task = job({{pieces_[1], 1.0}}, {{pieces_[2], 1.0}});
    EXPECT_EQ(task->recalculations, 1);
    EXPECT_EQ(task->homeRoom, pieces_[1]);
    EXPECT_EQ(task->sourceRoom, pieces_[2]);
    EXPECT_EQ(task->targetCell, pieces_[2]->entrance) << "the source comes first";
    EXPECT_DOUBLE_EQ(task->recalcCooldown, Settings::MINION_TASK_UPDATE_FREQ);
}

TEST_F(BaseTaskTest, ReplanningWithAndWithoutHomeOrSource) {
    TableTask* task = job({{pieces_[0], 1.0}}, {{pieces_[1], 1.0}});
    EXPECT_DOUBLE_EQ(pieces_[0]->activity, Settings::ROOM_ACTIVITY_ADD_HOME);
    EXPECT_DOUBLE_EQ(pieces_[1]->activity, Settings::ROOM_ACTIVITY_ADD_SOURCE);

    task->sourceScores.clear();
    task->recalculate();
    EXPECT_EQ(task->targetCell, pieces_[0]->entrance) << "no source: straight home";
    EXPECT_EQ(task->sourceRoom, nullptr);

    task->sourceScores = {{pieces_[1], 1.0}};
    task->recalculate();
    task->homeScores.clear();
    const double sourceActivity = pieces_[1]->activity;
    task->recalculate();
    EXPECT_EQ(task->homeRoom, nullptr);
    EXPECT_EQ(task->targetCell, nullptr);
    EXPECT_EQ(task->sourceRoom, pieces_[1]) << "without a home the source is not searched and stays";
    EXPECT_DOUBLE_EQ(pieces_[1]->activity, sourceActivity + Settings::ROOM_ACTIVITY_ADD_SOURCE);
    EXPECT_FALSE(task->active());
}

// The cycle runs down every update; when it runs out, only an inactive or forced job re-plans, but
// a new cycle of 1.8 to 2.2 s is drawn either way.
TEST_F(BaseTaskTest, ThePeriodicReplan) {
    struct Case {
        const char* what;
        bool active;
        bool force;
        double dt;
        bool replans;
        bool newCycle;
    };
    const Case cases[] = {
        {"active and walking", true, false, 2.5, false, true},
        {"inactive", false, false, 2.5, true, true},
        {"forced", true, true, 2.5, true, true},
        {"cycle not over", false, true, 1.0, false, false},
        {"exactly over is not below 0", false, true, 2.0, false, false},
    };
    for (const Case& c : cases) {
        TableTask* task = c.active ? job({{pieces_[0], 1.0}}) : job({});
        ASSERT_EQ(task->active(), c.active) << c.what;
        task->update(c.dt, c.force);
        EXPECT_EQ(task->recalculations, c.replans ? 2 : 1) << c.what;
        if (c.newCycle) {
            EXPECT_GE(task->recalcCooldown, 1.8) << c.what;
            EXPECT_LT(task->recalcCooldown, 2.2) << c.what;
        } else {
            EXPECT_DOUBLE_EQ(task->recalcCooldown, 2.0 - c.dt) << c.what;
        }
    }
}

TEST_F(BaseTaskTest, DistanceScoresAreRouteLengthsOverTheLongestMeasuredRoute) {
    TableTask* task = job({});
    Pathfinder& paths = *h_.station().pathfinder;
    Cell* from = h_.station().core->doorstep;
    Cell* to = pieces_[0]->entrance;
    const double length = paths.measure(*from, *to);
    ASSERT_GT(length, 1);
    EXPECT_DOUBLE_EQ(task->scoreDistance(*from, *to), length / paths.maxDistance);

    Cell* field = h_.cellAt(0, 0);  // empty picture corner: nothing there
    ASSERT_EQ(field, nullptr);
    Cell* unreachable = pieces_[1]->cellsOrdered().back();  // an unbuilt room is entered only by its entrance
    ASSERT_NE(unreachable, pieces_[1]->entrance);
    EXPECT_DOUBLE_EQ(task->scoreDistance(*from, *unreachable), -1 / paths.maxDistance);

    paths.maxDistance = 0;  // whatever the path finder holds, scores stay finite
    EXPECT_TRUE(std::isfinite(task->scoreDistance(*from, *unreachable)));
    EXPECT_TRUE(std::isfinite(task->scoreDistance(*from, *to)));
}

// Base arrivals send the minion on to the other room of the plan.
TEST_F(BaseTaskTest, BaseArrivalsHeadForTheOtherRoom) {
    BaseTask* task = BaseTask::make<BaseTask>(TaskType::idle, minion_, &h_.station());
    task->setHome(pieces_[0]);
    task->sourceRoom = pieces_[1];
    task->arriveAtSource();
    EXPECT_EQ(task->targetCell, pieces_[0]->entrance);
    task->arriveAtHome();
    EXPECT_EQ(task->targetCell, pieces_[1]->entrance);
    task->sourceRoom = nullptr;
    task->arriveAtHome();
    EXPECT_EQ(task->targetCell, nullptr);
}

// Arriving at the end of a path, the minion tells its job: home before source, anything else (or
// no room at all) makes it re-plan.
TEST_F(BaseTaskTest, AnArrivalIsReportedHomeFirstThenSourceElseAReplan) {
    struct Case {
        const char* what;
        int home, source;  // piece indexes, -1 none
        bool standInPiece0;
        int homeArrivals, sourceArrivals, replans;
    };
    const Case cases[] = {
        {"home and source the same room", 0, 0, true, 1, 0, 0},
        {"the source", 1, 0, true, 0, 1, 0},
        {"neither", 1, 2, true, 0, 0, 1},
        {"no room there", -1, -1, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        TableTask* task = job({});
        minion_->setTask(task);
        const int replans = task->recalculations;
        task->setHome(c.home < 0 ? nullptr : pieces_[static_cast<std::size_t>(c.home)]);
        task->sourceRoom = c.source < 0 ? nullptr : pieces_[static_cast<std::size_t>(c.source)];
        minion_->currentCell = c.standInPiece0 ? pieces_[0]->entrance : h_.cellAt(3, 2);
        ASSERT_EQ(h_.station().getRoom(minion_->currentCell->x, minion_->currentCell->y) == nullptr, !c.standInPiece0)
            << c.what;
        minion_->arriveAtRoom();
        EXPECT_EQ(task->homeArrivals, c.homeArrivals) << c.what;
        EXPECT_EQ(task->sourceArrivals, c.sourceArrivals) << c.what;
        EXPECT_EQ(task->recalculations - replans, c.replans) << c.what;
    }
}

}  // namespace
}  // namespace bh

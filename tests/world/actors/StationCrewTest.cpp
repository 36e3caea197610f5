// The station's crew and enemy passes: update order, deaths, the crew count and the loss.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/WorldArena.h"
#include "support/SimHarness.h"
#include "world/actors/Enemy.h"
#include "world/actors/InstaBuilder.h"
#include "world/actors/Minion.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

const std::vector<std::string> kSmallCrewLevel = {
    ".....", ".###.", ".#C#.", ".###.", ".....",
};

// An enemy standing at (2.5, -1.5, 60) that writes down what the station asks of it, and dies
// when told.
class LoggingEnemy : public Enemy {
public:
    LoggingEnemy(std::string name, std::vector<std::string>& log)
        : Enemy(Blank{}, EnemyType::scout), name_(std::move(name)), log_(log) {
        x = 2.5;
        y = -1.5;
        z = 60;
    }
    void update(double) override { log_.push_back(name_ + " update"); }
    void scan(Station&) override {
        log_.push_back(name_ + " scan");
        if (dieAtScan) alive_ = false;
    }
    bool isAlive() const override { return alive_; }
    bool dieAtScan = false;

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool alive_ = true;
};

TEST(StationCrewTest, EnemiesMoveThenScanFromLastToFirstAndTheDeadLeaveWithSoundShakeAndBurst) {
    SimHarness h(kSmallCrewLevel);
    std::vector<std::string> log;
    LoggingEnemy first("first", log);
    LoggingEnemy second("second", log);
    LoggingEnemy third("third", log);
    second.dieAtScan = true;
    for (LoggingEnemy* enemy : {&first, &second, &third}) h.station().addEnemy(enemy);
    h.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"third update", "third scan", "second update", "second scan",
                                             "first update", "first scan"}));
    EXPECT_EQ(h.station().enemies, (std::vector<Enemy*>{&first, &third}));
    const std::vector<std::string> lines = h.effects().lines();
    const std::vector<std::string> expected = {"soundAt flyer_die", "shake 5", "particle enemyExplosion"};
    EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end());
    const auto burst = h.effects().ofKind(RecordingWorldEffects::Kind::particle);
    ASSERT_EQ(burst.size(), 1u);
    EXPECT_EQ(burst[0].z, 60);
    h.station().enemies.clear();
}

// A dead minion leaves the list in the minion pass with its sound, a shake and one burst; the crew
// count is the living controllable minions, and an instant builder never counts.
TEST(StationCrewTest, TheMinionPassCountsTheLivingCrewAndRemovesTheDead) {
    SimHarness h(kSmallCrewLevel);
    Cell* doorstep = h.station().core->doorstep;
    Minion* a = h.addMinion(doorstep);
    Minion* b = h.addMinion(doorstep);
    auto* builder = WorldArena::make<InstaBuilder>(&h.station(), doorstep);
    h.station().addMinion(builder);
    EXPECT_EQ(h.station().numMinions, 2) << "an instant builder is no crew, not even for a frame";
    h.kill(*a);
    h.effects().clear();
    h.frame();
    EXPECT_EQ(h.station().minions, (std::vector<Minion*>{b, builder}));
    EXPECT_EQ(h.station().numMinions, 1);
    // The enemy waves set the ambience level after the station's update.
    EXPECT_EQ(h.effects().lines(),
              (std::vector<std::string>{"soundAt minion_die", "shake 5", "particle minionExplosion", "ambience 0"}));
    EXPECT_DOUBLE_EQ(h.effects().ofKind(RecordingWorldEffects::Kind::particle).back().value, 0.6)
        << "the burst lives 0.6 s";
}

// The station is lost once its core is five seconds old and no controllable minion lived at the
// last count; instant builders keep nothing alive.
TEST(StationCrewTest, OnlyControllableMinionsKeepTheStationAlive) {
    SimHarness h(kSmallCrewLevel);
    h.runSeconds(4.5);
    ASSERT_EQ(h.minions().size(), 1u);
    auto* builder = WorldArena::make<InstaBuilder>(&h.station(), h.station().core->doorstep);
    h.station().addMinion(builder);
    h.runSeconds(1);
    ASSERT_EQ(h.minions().size(), 3u);
    for (Minion* minion : h.minions()) {
        if (minion->controllable()) h.kill(*minion);
    }
    h.frame();
    EXPECT_EQ(h.station().minions.size(), 1u);
    EXPECT_FALSE(h.station().alive());
    const double age = h.station().core->age;
    h.run(30);
    EXPECT_EQ(h.station().core->age, age) << "a lost game stands still";
}

}  // namespace
}  // namespace bh

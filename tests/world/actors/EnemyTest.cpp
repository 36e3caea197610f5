// The flying enemies: what they draw when made, how they fly and home in, the scout's bob and
// ping, the worm's trail and outline, and the pyramid's search and hover.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "core/WorldRandom.h"
#include "support/FreshServices.h"
#include "support/SimHarness.h"
#include "world/actors/EnemyPyramid.h"
#include "world/actors/EnemyScout.h"
#include "world/actors/EnemyWorm.h"
#include "world/actors/Shooter.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Inventory.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

double speedOf(const Enemy& enemy) { return std::hypot(enemy.velocity.x, enemy.velocity.y); }

Actor standingActor(double x, double y) {
    Actor actor;
    actor.x = x;
    actor.y = y;
    actor.hp = actor.maxHp = 1e9;  // never dies here
    return actor;
}

// Each kind draws its speed, then its velocity's two components (then a scout the start of its
// bob), and no more; the velocity points towards growing x and y at exactly the drawn speed.
TEST(EnemyTest, EveryKindDrawsItsSpeedAndSetsOffTowardsGrowingXAndY) {
    test::FreshServices services;
    struct Kind {
        const char* name;
        double speed, variance, altitude;
        bool scout, armed;
        double damage, rangeSquared;
    };
    const Kind kinds[] = {
        {"scout", 2.0, 0.2, 60, true, true, 0.0, 2.25},
        {"worm", 2.0, 1.0, 60, false, true, 0.25, 9.0},
        {"pyramid", 1.7, 0.1, 60, false, false, 0, 0},
    };
    for (const Kind& kind : kinds) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(std::string(kind.name) + " seed " + std::to_string(seed));
            WorldRandom::seed(seed);
            pf::Random draws = WorldRandom::simulation();
            const double speed = kind.speed + (2 * draws.next() - 1) * kind.variance;
            const double vx = draws.next();
            const double vy = draws.next();
            const double bob = kind.scout ? draws.next() * 16 : 0;
            std::unique_ptr<Enemy> enemy;
            if (kind.scout) {
                enemy = std::make_unique<EnemyScout>(-3, 4);
            } else if (kind.armed) {
                enemy = std::make_unique<EnemyWorm>(-3, 4);
            } else {
                enemy = std::make_unique<EnemyPyramid>(-3, 4);
            }
            EXPECT_TRUE(WorldRandom::simulation() == draws) << "drew more or fewer numbers than its kind does";
            EXPECT_EQ(enemy->_speed, speed);
            EXPECT_GE(enemy->_speed, kind.speed - kind.variance);
            EXPECT_LE(enemy->_speed, kind.speed + kind.variance);
            EXPECT_GT(enemy->velocity.x, 0);
            EXPECT_GT(enemy->velocity.y, 0);
            EXPECT_NEAR(enemy->velocity.x / enemy->velocity.y, vx / vy, 1e-9);
            EXPECT_NEAR(speedOf(*enemy), speed, 1e-12);
            EXPECT_DOUBLE_EQ(enemy->age, bob);
            EXPECT_EQ(enemy->x, -3);
            EXPECT_EQ(enemy->y, 4);
            EXPECT_EQ(enemy->z, kind.altitude);
            EXPECT_EQ(enemy->hp, 1);
            EXPECT_TRUE(enemy->armed);
            EXPECT_FALSE(enemy->instantShot);
            ASSERT_EQ(enemy->shooter != nullptr, kind.armed);
            if (kind.armed) {
                EXPECT_EQ(enemy->shooter->damage, kind.damage);
                EXPECT_EQ(enemy->shooter->rangeSquared, kind.rangeSquared);
                EXPECT_EQ(enemy->shooter->sfx(), Sfx::flyer_fire);
            }
        }
    }
}

// Without a target an enemy never turns; the hit flash keeps falling below 0.
TEST(EnemyTest, WithoutATargetAnEnemyFliesStraightOnForEver) {
    test::FreshServices services;
    EnemyWorm worm(1, 2);
    const pf::Point velocity = worm.velocity;
    for (int f = 0; f < 600; ++f) worm.update(kFrame);
    EXPECT_EQ(worm.velocity.x, velocity.x);
    EXPECT_EQ(worm.velocity.y, velocity.y);
    EXPECT_NEAR(worm.x, 1 + velocity.x * 10, 1e-9);
    EXPECT_NEAR(worm.y, 2 + velocity.y * 10, 1e-9);
    EXPECT_NEAR(worm.age, 10, 1e-9);
    EXPECT_NEAR(worm.wasDamaged, -50, 1e-9);
}

// With a target an enemy turns towards it by a correction proportional to the distance, at a
// constant speed: it comes in from afar and then keeps swinging back over the target, never
// farther out than where it came from.
TEST(EnemyTest, WithATargetAnEnemyHomesInAndKeepsComingBackAtConstantSpeed) {
    test::FreshServices services;
    Actor target = standingActor(0, 0);
    EnemyWorm worm(-20, -5);
    worm.shooter->target = &target;
    const double start = std::hypot(worm.x, worm.y);
    const double before = worm.x;
    worm.update(kFrame);
    EXPECT_EQ(worm.shooter->sourceX(), before) << "the weapon aims from where the enemy stood before moving";
    int passes = 0;
    bool near = false;
    double farthest = 0;
    for (int f = 1; f < 60 * 60; ++f) {
        worm.update(kFrame);
        ASSERT_NEAR(speedOf(worm), worm._speed, 1e-9);
        const double distance = std::hypot(worm.x, worm.y);
        farthest = std::max(farthest, distance);
        if (distance < 1.5 && !near) ++passes;
        near = distance < 3 && (near || distance < 1.5);
    }
    EXPECT_GE(passes, 3);
    EXPECT_LT(farthest, start);
    EXPECT_GT(target.hp, 0);
    EXPECT_LT(target.hp, target.maxHp) << "and shoots it";
}

// The scout bobs between 48 and 72; a worm stays at 60.
TEST(EnemyTest, TheScoutBobsAndTheWormHoldsItsAltitude) {
    test::FreshServices services;
    EnemyScout scout(0, 0);
    EnemyWorm worm(0, 0);
    double low = 1e9;
    double high = -1e9;
    for (int f = 0; f < 600; ++f) {
        scout.update(kFrame);
        worm.update(kFrame);
        EXPECT_DOUBLE_EQ(scout.z, 60 * (1 + 0.2 * std::sin(2.5 * scout.age)));
        low = std::min(low, scout.z);
        high = std::max(high, scout.z);
        ASSERT_EQ(worm.z, 60);
    }
    EXPECT_GE(low, 48);
    EXPECT_LT(low, 48.1);
    EXPECT_LE(high, 72);
    EXPECT_GT(high, 71.9);
}

TEST(EnemyTest, TheScoutDrawsPingFramesZeroToNineThenRests) {
    test::FreshServices services;
    EnemyScout scout(0, 0);
    const struct {
        double frame;
        int drawn;
    } cases[] = {{0, 0}, {0.99, 0}, {1, 1}, {5.5, 5}, {9.99, 9}, {10, 0}, {15.9, 0}};
    for (const auto& c : cases) {
        scout.frame = c.frame;
        EXPECT_EQ(scout.get_pingFrame(), c.drawn) << c.frame;
    }
}

const std::vector<std::string> kEnemyLevel = {
    "###...........", "#5#...........", "###...........", "...#######....", "...#.CC..#....",
    "...#.CC..#....", "...#######....", "..........###.", "..........#7#.", "..........###.",
};

// A scout with a minion within 1.5 cells pings once per 1.33 s cycle; a started cycle runs on
// after the minion has gone.
TEST(EnemyTest, TheScoutPingsOncePerCycleAndKeepsCyclingAfterTheMinionLeft) {
    SimHarness h(kEnemyLevel);
    EnemyScout scout(0, 0);
    scout.joinStation(h.station());
    scout._speed = 0;  // stays where it is
    Actor minion = standingActor(1, 0);
    scout.shooter->target = &minion;
    const auto pings = [&] { return h.effects().count(Sfx::scout_ping); };
    for (int f = 0; f < 240; ++f) scout.update(kFrame);
    EXPECT_EQ(pings(), 3) << "three cycles of 80 frames";
    minion.x = 5;
    for (int f = 0; f < 240; ++f) scout.update(kFrame);
    EXPECT_FALSE(scout.shooter->targetInRange());
    EXPECT_EQ(pings(), 6);
    EXPECT_GT(scout.frame, 0);

    EnemyScout idle(0, 0);
    idle.joinStation(h.station());
    for (int f = 0; f < 240; ++f) idle.update(kFrame);
    EXPECT_EQ(idle.frame, 0) << "nobody near: no cycle";
    EXPECT_EQ(pings(), 6);
}

// The trail's triangle strip: 35 triangles over the outline's 37 points, alternating in winding.
TEST(EnemyTest, WormsShareOneTriangleStripOverTheirOutline) {
    const std::vector<int>& strip = EnemyWorm::indices();
    ASSERT_EQ(strip.size(), 105u);
    EXPECT_EQ(std::vector<int>(strip.begin(), strip.begin() + 6), (std::vector<int>{0, 2, 1, 2, 3, 1}));
    EXPECT_EQ(std::vector<int>(strip.end() - 3, strip.end()), (std::vector<int>{34, 36, 35}));
    EXPECT_EQ(&strip, &EnemyWorm::indices());
}

const ItemProjection kView{100, 40, 0.6, 0.8};

// A new worm's trail lies gathered at it: the nose is 0.25 cells along +y, only the head has an
// across-vector (-1, 0), and the other segments, never the head yet, have no width.
TEST(EnemyTest, ANewWormsOutlineHasItsNoseAlongPlusYAndNoWidthBehindTheHead) {
    test::FreshServices services;
    EnemyWorm worm(2, 3);
    for (const EnemyWorm::Segment& segment : worm._trail) {
        EXPECT_EQ(segment.x, 2);
        EXPECT_EQ(segment.y, 3);
    }
    worm.wasDamaged = 0;
    worm.updateGraphics(kView);
    EXPECT_DOUBLE_EQ(worm.verts[0], kView.canvasX(2, 3.25));
    EXPECT_DOUBLE_EQ(worm.verts[1], kView.canvasY(2, 3.25, 60));
    EXPECT_DOUBLE_EQ(worm.shadowverts[0], worm.verts[0]);
    EXPECT_DOUBLE_EQ(worm.shadowverts[1], kView.canvasY(2, 3.25));
    // The head (k = 0): half-width 0.2 across (-1, 0).
    EXPECT_DOUBLE_EQ(worm.verts[2], kView.canvasX(1.8, 3));
    EXPECT_NEAR(worm.verts[3], kView.canvasY(1.8, 3, 60), 1e-9);
    EXPECT_DOUBLE_EQ(worm.verts[4], kView.canvasX(2.2, 3));
    for (int k = 1; k < EnemyWorm::TRAIL_L; ++k) {
        const auto first = static_cast<std::size_t>(2 + 4 * k);
        EXPECT_EQ(worm.verts[first], worm.verts[first + 2]) << k;
        EXPECT_EQ(worm.verts[first + 1], worm.verts[first + 3]) << k;
        EXPECT_DOUBLE_EQ(worm.shadowverts[first + 1], worm.verts[first + 1] + 60) << k;
    }
}

// Every 0.13 s the tail end becomes the head; it stays where it was until the next outline puts
// it at the worm.
TEST(EnemyTest, TheTailEndMovesToTheHeadEvery013Seconds) {
    test::FreshServices services;
    EnemyWorm worm(0, 0);
    worm._trail.front().x = 99;
    worm.update(0.01);
    EXPECT_EQ(worm.head0().x, 99) << "the first update moves a segment at once";
    worm._trail.front().x = 77;
    worm.update(0.1);
    EXPECT_EQ(worm.head0().x, 99);
    worm.update(0.031);
    EXPECT_EQ(worm.head0().x, 77);
    EXPECT_EQ(worm.head1().x, 99);
    // A cooldown that runs down to exactly 0 is over too.
    worm._trail.front().x = 55;
    worm._trailCooldown = 0.25;
    worm.update(0.25);
    EXPECT_EQ(worm.head0().x, 55) << "0 or less moves a segment";
    worm.updateGraphics(kView);
    EXPECT_EQ(worm.head0().x, worm.x);
}

// A worm flying straight: each segment that has been the head lies across the path, and the band
// narrows from 0.4 cells at the head.
TEST(EnemyTest, TheBandLiesAcrossThePathFlownAndNarrowsTowardsTheTail) {
    test::FreshServices services;
    EnemyWorm worm(0, 0);
    worm.wasDamaged = 0;
    for (int f = 0; f < 180; ++f) {
        worm.update(kFrame);
        worm.updateGraphics(kView);
    }
    const double heading = std::atan2(worm.velocity.x, worm.velocity.y);
    for (int k = 0; k < EnemyWorm::TRAIL_L; ++k) {
        const EnemyWorm::Segment& segment = worm._trail[static_cast<std::size_t>(EnemyWorm::TRAIL_L - 1 - k)];
        EXPECT_NEAR(segment.sin * std::sin(heading) + segment.cos * std::cos(heading), 0, 1e-9) << k;
        EXPECT_NEAR(std::hypot(segment.sin, segment.cos), 1, 1e-9) << k;
    }
    // On the ground the projection is linear: the width in canvas units scales with the half-width.
    const auto width = [&](int k) {
        const auto first = static_cast<std::size_t>(2 + 4 * k);
        return std::hypot(worm.shadowverts[first] - worm.shadowverts[first + 2],
                          worm.shadowverts[first + 1] - worm.shadowverts[first + 3]);
    };
    EXPECT_NEAR(width(9) / width(0), 0.5, 1e-9);
}

// A hit makes the outline jitter by up to 5 pixels (from the presentation source); the shadow
// stays still and the simulation draws nothing.
TEST(EnemyTest, AHitMakesTheOutlineJitterButNotTheShadow) {
    test::FreshServices services;
    EnemyWorm worm(0, 0);
    for (int f = 0; f < 60; ++f) worm.update(kFrame);
    worm.wasDamaged = 0;
    worm.updateGraphics(kView);
    const auto still = worm.verts;
    const auto shadow = worm.shadowverts;
    const pf::Random simulation = WorldRandom::simulation();
    worm.wasDamaged = 1;
    worm.updateGraphics(kView);
    int moved = 0;
    for (std::size_t i = 0; i < still.size(); ++i) {
        EXPECT_LE(std::abs(worm.verts[i] - still[i]), 5.0) << i;
        if (worm.verts[i] != still[i]) ++moved;
    }
    EXPECT_EQ(moved, static_cast<int>(still.size()));
    EXPECT_EQ(worm.shadowverts, shadow);
    EXPECT_TRUE(WorldRandom::simulation() == simulation);
}

// --- The pyramid, over a station with goods in its rooms ---

class PyramidTest : public ::testing::Test {
protected:
    PyramidTest() : h_(kEnemyLevel) {
        h_.runSeconds(2.5);  // the core is complete
        empty(station().core);
        a_ = h_.placeSomewhere(CellType::reactor);
        b_ = h_.placeSomewhere(CellType::reactor);
        h_.complete(a_);
        h_.complete(b_);
        empty(a_);
        empty(b_);
    }
    Station& station() { return h_.station(); }
    static void give(Room* room, Resource resource, int count) {
        Inventory& goods = *room->inventory;
        goods.setMax(resource, std::max(goods.getMax(resource), 10));
        goods.add(resource, count, ResourceFlow::spawned);
    }
    static void empty(Room* room) {
        for (const Resource resource : {Resource::material, Resource::energy, Resource::rawfood, Resource::food}) {
            room->inventory->remove(resource, room->inventory->get(resource), ResourceFlow::consumed);
        }
    }
    SimHarness h_;
    Room* a_ = nullptr;
    Room* b_ = nullptr;
};

TEST_F(PyramidTest, ItSeeksTheNearestCompleteRoomHoldingGoodsAndTheLaterOneOfEquals) {
    EnemyPyramid pyramid(0, 0);
    pyramid.scan(station());
    EXPECT_EQ(pyramid.targetRoom, nullptr) << "no room holds goods";
    EXPECT_EQ(pyramid.targetCell, nullptr);
    give(a_, Resource::energy, 1);
    give(b_, Resource::energy, 1);
    // Halfway between the two entrances.
    pyramid.x = (a_->entrance->x + b_->entrance->x) / 2.0;
    pyramid.y = (a_->entrance->y + b_->entrance->y) / 2.0;
    pyramid.scanCooldown = 0;
    pyramid.scan(station());
    EXPECT_EQ(pyramid.targetRoom, b_) << "the later of two equally near rooms";
    EXPECT_EQ(pyramid.scanCooldown, 1);

    pyramid.clearTarget();
    pyramid.x = a_->entrance->x;
    pyramid.y = a_->entrance->y;
    pyramid.scan(station());
    EXPECT_EQ(pyramid.targetRoom, a_);
}

TEST_F(PyramidTest, ItAimsAtTheLastHeldOfRawFoodEnergyFoodAndMaterialAtACellDrawnByTheCount) {
    const struct {
        std::vector<Resource> held;
        Resource chosen;
    } cases[] = {
        {{Resource::rawfood}, Resource::rawfood},
        {{Resource::rawfood, Resource::energy}, Resource::energy},
        {{Resource::energy, Resource::food}, Resource::food},
        {{Resource::food, Resource::material, Resource::rawfood}, Resource::material},
    };
    for (const auto& c : cases) {
        empty(a_);
        for (const Resource resource : c.held) give(a_, resource, 2);
        EnemyPyramid pyramid(a_->entrance->x, a_->entrance->y);
        pf::Random draws = WorldRandom::simulation();
        pyramid.scan(station());
        EXPECT_EQ(pyramid.targetRoom, a_);
        EXPECT_EQ(pyramid.targetResource, c.chosen) << resourceName(c.chosen);
        EXPECT_EQ(pyramid.targetResourceCount, 2);
        const std::vector<Cell*>& cells = a_->cellsOrdered();
        EXPECT_EQ(pyramid.targetCell, cells[static_cast<std::size_t>(std::floor(draws.next() * 2)) % cells.size()]);
    }
}

// One unit more or less of the chosen resource drops the target, and the same frame's scan
// searches again.
TEST_F(PyramidTest, AChangeOfTheChosenCountSendsItSearchingInTheSameFrame) {
    give(a_, Resource::energy, 2);
    EnemyPyramid pyramid(a_->entrance->x, a_->entrance->y);
    pyramid.scan(station());
    ASSERT_EQ(pyramid.targetRoom, a_);
    pyramid.update(kFrame);
    pyramid.scan(station());
    EXPECT_EQ(pyramid.targetRoom, a_);
    EXPECT_GT(pyramid.scanCooldown, 0);
    give(a_, Resource::energy, 1);
    pyramid.update(kFrame);
    EXPECT_EQ(pyramid.targetRoom, nullptr);
    EXPECT_EQ(pyramid.targetResourceCount, -1);
    pyramid.scan(station());
    EXPECT_EQ(pyramid.targetRoom, a_);
    EXPECT_EQ(pyramid.targetResourceCount, 3);
}

// Within one cell of its target cell it slows down and bobs; at exactly one cell it flies at 1.7
// and its bob clock stands still.
TEST_F(PyramidTest, ItHoversWithinOneCellOfItsTarget) {
    give(a_, Resource::energy, 1);
    EnemyPyramid pyramid(a_->entrance->x, a_->entrance->y);
    pyramid.scan(station());
    Cell* cell = pyramid.targetCell;
    ASSERT_NE(cell, nullptr);
    const struct {
        double dx;
        double speed;
        bool bobs;
    } cases[] = {{0.5, (0.25 + 0.05) * 1.7 * 0.5, true}, {1.0, 1.7, false}, {3.0, 1.7, false}};
    for (const auto& c : cases) {
        pyramid.x = cell->x + c.dx;
        pyramid.y = cell->y;
        pyramid.zTime = 0;
        pyramid.update(kFrame);
        EXPECT_DOUBLE_EQ(pyramid._speed, c.speed) << c.dx;
        EXPECT_NEAR(speedOf(pyramid), c.speed, 1e-12) << c.dx;
        EXPECT_EQ(pyramid.zTime > 0, c.bobs) << c.dx;
        EXPECT_DOUBLE_EQ(pyramid.z, 60 * (1 + 0.2 * std::sin(5 * pyramid.zTime))) << c.dx;
    }
}

// A pyramid's room taken down: it reads the old room once more, then searches elsewhere.
TEST_F(PyramidTest, ARemovedTargetRoomIsLeftForAnother) {
    give(a_, Resource::energy, 1);
    give(b_, Resource::energy, 1);
    EnemyPyramid pyramid(a_->entrance->x, a_->entrance->y);
    pyramid.scan(station());
    ASSERT_EQ(pyramid.targetRoom, a_);
    h_.remove(a_);
    for (int f = 0; f < 120; ++f) {
        pyramid.update(kFrame);
        pyramid.scan(station());
    }
    EXPECT_EQ(pyramid.targetRoom, b_);
}

}  // namespace
}  // namespace bh

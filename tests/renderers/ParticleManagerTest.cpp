/*
 * Checks the particle manager's shared static state. explode, risingRain, boostPuff and add create
 * particles. update ages and moves them, and expired ones go to a bounded pool that add takes from
 * again. Each test seeds WorldRandom, so the random lifespans and speeds fall in fixed ranges, and
 * it reads results back through particles() and pool().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/WorldRandom.h"
#include "renderers/ParticleManager.h"
#include "support/FreshServices.h"

namespace bh {
namespace {

class ParticleManagerTest : public ::testing::Test {
protected:
    // A fixed seed makes the random lifespans and rising speeds repeat from run to run, so the
    // range checks below are stable.
    ParticleManagerTest() { WorldRandom::seed(11); }

    // particles() holds owning pointers, so this dereferences element i; callers check the size
    // first, since there is no bounds check.
    static const Particle& particle(std::size_t i) { return *ParticleManager::particles()[i]; }

    test::FreshServices fresh_;
};

TEST_F(ParticleManagerTest, AnExplosionFliesApartInSixDirectionsOverTheFloor) {
    // The arguments are the type and the floor position; the six particles fan out from (2, 3).
    ParticleManager::explode(ParticleType::explosion, 2, 3);
    ParticleManager::update(0.1);
    // After 0.1 s each particle has moved 0.1 along its own 60-degree direction. For example,
    // index 1 is at 2 + 0.1 cos 60° = 2.05 and 3 + 0.1 sin 60° ≈ 3.0866.
    const double expected[6][2] = {{2.1, 3}, {2.05, 3.0866}, {1.95, 3.0866}, {1.9, 3}, {1.95, 2.9134}, {2.05, 2.9134}};
    ASSERT_EQ(ParticleManager::particles().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(particle(i).x, expected[i][0], 1e-4);
        EXPECT_NEAR(particle(i).y, expected[i][1], 1e-4);
        // An explosion stays flat: z is exactly 0 after an update.
        EXPECT_EQ(particle(i).z, 0);
        EXPECT_GE(particle(i).lifespan, 0.25);
        EXPECT_LT(particle(i).lifespan, 0.75);
    }
}

TEST_F(ParticleManagerTest, RisingParticlesStartOnASmallRingAndSpeedUp) {
    ParticleManager::risingRain(ParticleType::minionSpawn, 5, 5);
    ASSERT_EQ(ParticleManager::particles().size(), 6u);
    // Particle 0 starts 0.1 east of the centre, and particle 1 sits at angle pi/3 with a y offset
    // of sin(pi/3)/5.
    EXPECT_NEAR(particle(0).x, 5.1, 1e-12);
    EXPECT_NEAR(particle(1).y, 5 + std::sin(std::numbers::pi / 3) / 5, 1e-12);
    for (const auto& p : ParticleManager::particles()) {
        EXPECT_GE(p->velocityZ, 30);
        EXPECT_LT(p->velocityZ, 40);
        EXPECT_GE(p->lifespan, 0.45);
        EXPECT_LT(p->lifespan, 0.75);
    }

    ParticleManager::reset();
    // The arguments after the type are x, y, z, the three velocities, the starting age and the
    // lifespan, as the reused particle's fields show further down.
    ParticleManager::add(ParticleType::minionSpawn, 0, 0, 0, 0, 0, 30, 0, 1);
    ParticleManager::update(0.5);
    EXPECT_DOUBLE_EQ(particle(0).velocityZ, 33);
    // z is 0.5 × 33 = 16.5, so the rising speed is raised before the position advances; using the
    // old 30 would give 15.
    EXPECT_DOUBLE_EQ(particle(0).z, 16.5);

    // boostPuff adds exactly one particle, appended after the existing one.
    ParticleManager::boostPuff(ParticleType::minionSpawn, 1, 2);
    EXPECT_EQ(ParticleManager::particles().size(), 2u);
    EXPECT_EQ(particle(1).x, 1);
    EXPECT_GE(particle(1).velocityZ, 30);
}

TEST_F(ParticleManagerTest, AParticleLivesThroughItsLifespanAndGoesTheStepAfter) {
    ParticleManager::add(ParticleType::enemyExplosion, 0, 0, 0, 0, 0, 0, 0, 0.5);
    // Two 0.25 s steps bring age to exactly 0.5, the lifespan, which still counts as alive.
    ParticleManager::update(0.25);
    ParticleManager::update(0.25);
    EXPECT_EQ(ParticleManager::particles().size(), 1u) << "age equal to the lifespan stays";
    // Any further time past the lifespan removes the particle, and it lands in the pool.
    ParticleManager::update(0.001);
    EXPECT_TRUE(ParticleManager::particles().empty());
    EXPECT_EQ(ParticleManager::pool().size(), 1u);
    // An update with no live particles must pass without touching the empty list.
    ParticleManager::update(1);  // nothing to do
}

TEST_F(ParticleManagerTest, ExpiryKeepsTheOthersInOrder) {
    // Odd indices get lifespan 0.1 and even ones get 1, so indices 1 and 3 expire together at 0.5
    // s.
    for (int i = 0; i < 5; ++i) ParticleManager::add(ParticleType::explosion, i, 0, 0, 0, 0, 0, 0, i % 2 ? 0.1 : 1);
    ParticleManager::update(0.5);
    ASSERT_EQ(ParticleManager::particles().size(), 3u);
    EXPECT_EQ(particle(0).x, 0);
    EXPECT_EQ(particle(1).x, 2);
    EXPECT_EQ(particle(2).x, 4);
}

TEST_F(ParticleManagerTest, ThePoolReusesTheLastExpiredAndStaysBounded) {
    ParticleManager::add(ParticleType::explosion, 0, 0, 0, 0, 0, 0, 0, 0);
    ParticleManager::add(ParticleType::explosion, 1, 0, 0, 0, 0, 0, 0, 0);
    const Particle* first = ParticleManager::particles()[0].get();
    const Particle* second = ParticleManager::particles()[1].get();
    // Both particles have lifespan 0 and expire in the same update. The list is walked from the
    // end, so the pool ends with the first particle on top.
    ParticleManager::update(0.1);  // walked backwards: the second goes to the pool first
    ASSERT_EQ(ParticleManager::pool().size(), 2u);
    EXPECT_EQ(ParticleManager::pool().back().get(), first);
    // add takes the particle at the back of the pool and overwrites every field with the new
    // arguments, including the age.
    ParticleManager::add(ParticleType::minionSpawn, 7, 8, 9, 1, 2, 3, 0.5, 2);
    EXPECT_EQ(ParticleManager::particles()[0].get(), first) << "the most recently pooled one";
    EXPECT_EQ(ParticleManager::pool().back().get(), second);
    const Particle& reused = particle(0);
    EXPECT_EQ(reused.type, ParticleType::minionSpawn);
    EXPECT_EQ(reused.x, 7);
    EXPECT_EQ(reused.velocityZ, 3);
    EXPECT_EQ(reused.age, 0.5);
    EXPECT_EQ(reused.lifespan, 2);

    ParticleManager::reset();
    // Ten more particles than the pool can hold all expire in one update.
    for (std::size_t i = 0; i < ParticleManager::MAX_POOL_SIZE + 10; ++i) {
        ParticleManager::add(ParticleType::explosion, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    ParticleManager::update(0.1);
    EXPECT_TRUE(ParticleManager::particles().empty());
    // The pool stops at MAX_POOL_SIZE; the surplus expired particles are not kept.
    EXPECT_EQ(ParticleManager::pool().size(), ParticleManager::MAX_POOL_SIZE);
}

}  // namespace
}  // namespace bh

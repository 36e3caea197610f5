/*
 * Checks Actor's health arithmetic: each table case applies its hits and heals to a fresh Actor,
 * then compares hp, isAlive and the unchanged maxHp of 1, so 0.98 healed by 0.05 gives 1.03,
 * clamped to 1. A second test shows that a hit of zero still sets wasDamaged to 1 while leaving hp
 * at 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/actors/Actor.h"

namespace bh {
namespace {

// Health stays in [0, maxHp]; every hit flashes.
TEST(ActorTest, HealthOperations) {
    struct Case {
        const char* what;
        double start;
        std::vector<double> hits;  // negative: a heal of that size
        double hp;
        bool alive;
    };
    const Case cases[] = {
        {"one hit of 0.25", 1, {0.25}, 0.75, true},
        {"four hits of 0.25 take exactly all", 1, {0.25, 0.25, 0.25, 0.25}, 0, false},
        {"a fifth stays at 0", 1, {0.25, 0.25, 0.25, 0.25, 0.25}, 0, false},
        {"a heal on a full actor", 1, {-0.5}, 1, true},
        {"a heal stops at the maximum", 0.98, {-0.05}, 1, true},
        {"a heal raises the dead", 0, {-0.1}, 0.1, true},
    };
    for (const Case& c : cases) {
        Actor actor(c.start);
        for (const double amount : c.hits) {
            // Only the sign picks the call, and zero counts as a hit; the negated amount gives
            // heal a positive size.
            if (amount >= 0) {
                actor.takeDamage(amount);
            } else {
                actor.heal(-amount);
            }
        }
        EXPECT_DOUBLE_EQ(actor.hp, c.hp) << c.what;
        EXPECT_EQ(actor.isAlive(), c.alive) << c.what;
        EXPECT_EQ(actor.maxHp, 1.0) << c.what;
    }
}

TEST(ActorTest, EveryHitFlashesEvenOneOfZero) {
    Actor actor;
    EXPECT_EQ(actor.wasDamaged, 0.0);
    actor.takeDamage(0);
    EXPECT_EQ(actor.wasDamaged, 1.0);
    EXPECT_EQ(actor.hp, 1.0);
}

}  // namespace
}  // namespace bh

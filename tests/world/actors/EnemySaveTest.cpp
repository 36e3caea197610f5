// Saving and loading the enemies: every kind comes back with its flight and weapon, the few things
// not saved start afresh (the scout's ping, the worm's trail, the pyramid's target), an enemy saved
// without a weapon only flies, and broken records fail the load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/WorldArena.h"
#include "platform/JsonText.h"
#include "save/LoadError.h"
#include "support/SimHarness.h"
#include "world/actors/EnemyPyramid.h"
#include "world/actors/EnemyScout.h"
#include "world/actors/EnemyWorm.h"
#include "world/actors/Minion.h"
#include "world/actors/Shooter.h"
#include "world/grid/Cell.h"
#include "world/grid/Core.h"
#include "world/grid/Room.h"
#include "world/grid/Station.h"

namespace bh {
namespace {

const std::vector<std::string> kSavedEnemyLevel = {
    "###...........", "#5#...........", "###...........", "...#######....", "...#.CC..#....",
    "...#.CC..#....", "...#######....", "..........###.", "..........#7#.", "..........###.",
};

// Returns the first enemy in station order whose dynamic type is T, or null if none; it cannot
// tell two enemies of one kind apart, so the two worms are sorted by their weapon further down.
template <class T>
T* loadedOne(const Station& station) {
    for (Enemy* enemy : station.enemies) {
        if (auto* typed = dynamic_cast<T*>(enemy)) return typed;
    }
    return nullptr;
}

TEST(EnemySaveTest, EveryKindComesBackWithWhatItSaves) {
    SimHarness h(kSavedEnemyLevel);
    h.runSeconds(5);  // the start crew is in
    Minion* minion = h.minions().front();
    auto* scout = WorldArena::make<EnemyScout>(-6, -7);
    auto* worm = WorldArena::make<EnemyWorm>(8, 9);
    auto* pyramid = WorldArena::make<EnemyPyramid>(3, -2);
    auto* unarmed = WorldArena::make<EnemyWorm>(20, 20);
    // Adding them through the station makes them part of what gets saved; the 90 frames that
    // follow let every enemy fly before its fields are set by hand.
    for (Enemy* enemy : std::vector<Enemy*>{scout, worm, pyramid, unarmed}) h.station().addEnemy(enemy);
    h.run(90);
    scout->frame = 5.5;
    scout->queuedSound = true;
    worm->instantShot = true;
    worm->shooter->target = minion;
    worm->hp = 0.5;
    worm->wasDamaged = 0.7;
    worm->updateGraphics(ItemProjection{1, 2, 0.6, 0.8});
    pyramid->zTime = 0.7;
    pyramid->targetRoom = h.station().core;
    unarmed->shooter = nullptr;
    // A copy made before saving, because loading builds new enemies; only the fields a worm saves
    // are compared against it.
    const EnemyWorm before = *worm;

    // After this the station holds new objects, and scout, worm, pyramid and unarmed no longer
    // point at its members, so every check goes through the loaded station.
    h.saveAndLoad();
    const Station& station = h.station();
    ASSERT_EQ(station.enemies.size(), 4u);
    const auto* scoutAfter = loadedOne<EnemyScout>(station);
    const auto* pyramidAfter = loadedOne<EnemyPyramid>(station);
    EnemyWorm* wormAfter = nullptr;
    EnemyWorm* unarmedAfter = nullptr;
    // Both worms are EnemyWorm; the one that comes back with a shooter is the armed one, and the
    // one saved with its shooter set to null comes back without one.
    for (Enemy* enemy : station.enemies) {
        auto* loaded = dynamic_cast<EnemyWorm*>(enemy);
        if (loaded == nullptr) continue;
        if (loaded->shooter != nullptr) {
            wormAfter = loaded;
        } else {
            unarmedAfter = loaded;
        }
    }
    ASSERT_TRUE(scoutAfter && wormAfter && pyramidAfter && unarmedAfter);

    EXPECT_EQ(wormAfter->type, EnemyType::worm);
    EXPECT_EQ(wormAfter->x, before.x);
    EXPECT_EQ(wormAfter->y, before.y);
    EXPECT_EQ(wormAfter->z, before.z);
    EXPECT_EQ(wormAfter->velocity.x, before.velocity.x);
    EXPECT_EQ(wormAfter->velocity.y, before.velocity.y);
    EXPECT_EQ(wormAfter->_speed, before._speed);
    EXPECT_EQ(wormAfter->age, before.age);
    EXPECT_EQ(wormAfter->hp, 0.5);
    EXPECT_EQ(wormAfter->wasDamaged, 0) << "the hit flash is not saved";
    EXPECT_TRUE(wormAfter->instantShot);
    // The target comes back as a pointer into the loaded station's minions, not the old minion
    // object.
    EXPECT_EQ(wormAfter->shooter->target, station.minions.front());
    EXPECT_EQ(wormAfter->shooter->scanCooldown, before.shooter->scanCooldown);
    for (const EnemyWorm::Segment& segment : wormAfter->_trail) {
        EXPECT_EQ(segment.x, wormAfter->x) << "the trail starts gathered at the worm";
        EXPECT_EQ(segment.sin, 0);
    }
    // Vertices are not saved: they stay empty until the next updateGraphics call.
    EXPECT_EQ(wormAfter->verts, decltype(wormAfter->verts){});

    EXPECT_EQ(scoutAfter->type, EnemyType::scout);
    EXPECT_EQ(scoutAfter->frame, 0) << "the ping starts afresh";
    EXPECT_FALSE(scoutAfter->queuedSound);
    EXPECT_EQ(scoutAfter->shooter->damage, 0);

    EXPECT_EQ(pyramidAfter->type, EnemyType::pyramid);
    EXPECT_EQ(pyramidAfter->zTime, 0.7);
    EXPECT_EQ(pyramidAfter->shooter, nullptr);
    // Its search state also starts from zero, with no target count and no cooldown left.
    EXPECT_EQ(pyramidAfter->targetRoom, nullptr) << "the target is not saved";
    EXPECT_EQ(pyramidAfter->targetResourceCount, 0);
    EXPECT_EQ(pyramidAfter->scanCooldown, 0);

    // Without a weapon an enemy only flies; the loaded enemies play into the new station.
    const double x = unarmedAfter->x;
    // Sixty frames add up to one second, so x grows by exactly one velocity.x when no weapon turns
    // the worm.
    h.run(60);
    EXPECT_NEAR(unarmedAfter->x, x + unarmedAfter->velocity.x, 1e-9);
    // Clearing the effects first means only this death is counted; one point of damage is more
    // than the 0.5 hp the worm was saved with.
    h.effects().clear();
    wormAfter->takeDamage(1);
    h.frame();
    EXPECT_EQ(h.effects().count(Sfx::flyer_die), 1);
}

// Broken enemy records fail the load instead of making a broken enemy.
TEST(EnemySaveTest, BrokenEnemyRecordsAreRefused) {
    SimHarness h(kSavedEnemyLevel);
    h.station().addEnemy(WorldArena::make<EnemyWorm>(1, 1));
    // The saved text is parsed back in its original order into a table of entries, each naming its
    // class under "t" with its fields under "data".
    const Json table = *pf::JsonText::parseOrdered(h.station().saveToText());
    const struct {
        const char* key;
        Json value;
    } cases[] = {
        {"type", -1},      {"type", 3}, {"type", "worm"}, {"velocity", 5}, {"velocity", {{"x", "fast"}}},
        {"speed", "fast"}, {"hp", 2},   {"shooter", 0},
    };
    // Each case breaks one key on a fresh copy of the table, so every bad value must make the load
    // throw on its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        Json broken = table;
        for (Json& entry : broken) {
            // Only the worm's record is changed; the rest of the station stays as it was saved.
            if (entry["t"] == EnemyWorm::kClassPath) entry["data"][c.key] = c.value;
        }
        EXPECT_THROW(Station::loadFromTable(broken), LoadError);
    }
}

}  // namespace
}  // namespace bh

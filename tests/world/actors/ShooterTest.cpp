// The weapon: when it scans, when its shots start and land, whom it chooses, and what it does with
// a target that died.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/RecordingWorldEffects.h"
#include "core/Settings.h"
#include "world/actors/Actor.h"
#include "world/actors/Shooter.h"

namespace bh {
namespace {

// One frame at 60 per second; 13 such frames come to about 0.217 s, just past the 0.2 s shot
// duration used below.
constexpr double kShotFrame = 1.0 / 60.0;
// Timing tests update in milliseconds, so the Part's durations show within a few milliseconds.
constexpr double kTick = 0.001;

// Only position and armed are set; hp and the rest keep the Actor's defaults, which the health
// test relies on.
Actor actorAt(double x, double y, bool armed = false) {
    Actor actor;
    actor.x = x;
    actor.y = y;
    actor.armed = armed;
    return actor;
}

// Fields follow the Shooter constructor's argument order after the owner's label.
struct Weapon {
    const char* owner;
    double damage, shootDuration, reloadDuration, scanDelay, range;
};

const Weapon kMinion{"minion", 0.2, 0.2, 0.1, 0.5, 3.0};
const Weapon kWorm{"worm", 0.25, 0.2, 0.6, 1.0, 3.0};
const Weapon kScout{"scout", 0.0, 0.05, 1.5, 1.0, 1.5};

// All owners get the same sound, since the timing test only counts that some sound was made.
Shooter make(const Weapon& w) {
    return Shooter(w.damage, w.shootDuration, w.reloadDuration, w.scanDelay, w.range, Sfx::flyer_fire);
}

// A weapon with a target in range, updated every frame and scanning whenever ready: the first scan
// comes after scanDelay, the first shot a reload later, each shot lands after shootDuration and
// the next starts a reload after that. A scout's weapon (damage 0) never fires.
TEST(ShooterTest, TimingOfScansAndShotsByOwner) {
    for (const Weapon& w : {kMinion, kWorm, kScout}) {
        RecordingWorldEffects effects;
        Shooter shooter = make(w);
        Actor target = actorAt(1, 0);
        target.hp = 1000;  // never dies here
        std::vector<Actor*> candidates = {&target};
        double firstScan = -1;
        std::vector<double> starts;
        std::vector<double> landings;
        // 5000 ticks of 1 ms are 5 s, which leaves room for at least three shots even with the
        // worm's 0.6 s reload.
        for (int tick = 1; tick <= 5000; ++tick) {
            const double now = tick * kTick;
            const std::size_t sounds = effects.sounds().size();
            const double hp = target.hp;
            shooter.update(0, 0, kTick, effects);
            // A new sound marks the start of a shot and a fall in hp marks its landing, both
            // stamped with the time of this tick.
            if (effects.sounds().size() > sounds) starts.push_back(now);
            if (target.hp < hp) landings.push_back(now);
            // Scanning comes after the update, and only when the weapon reports it is ready, so
            // the first recorded scan time measures scanDelay.
            if (shooter.readyToScan()) {
                if (firstScan < 0) firstScan = now;
                shooter.scan(candidates);
            }
        }
        // A timer can only run out on a whole tick, so each measured time may be up to one tick
        // late, plus a margin for rounding in tick * kTick.
        const double slack = kTick + 1e-9;
        EXPECT_NEAR(firstScan, w.scanDelay, slack) << w.owner;
        if (w.damage == 0) {
            EXPECT_TRUE(starts.empty()) << w.owner << " never fires";
            continue;
        }
        ASSERT_GE(starts.size(), 3u) << w.owner;
        ASSERT_GE(landings.size(), 2u) << w.owner;
        // Two timers, scan delay then reload, each round up to a tick, hence twice the slack; for
        // the minion that is 0.5 + 0.1 = 0.6 s.
        EXPECT_NEAR(starts[0], w.scanDelay + w.reloadDuration, 2 * slack) << w.owner;
        EXPECT_NEAR(landings[0] - starts[0], w.shootDuration, slack) << w.owner;
        EXPECT_NEAR(starts[1] - landings[0], w.reloadDuration, slack) << w.owner;
        // One full cycle is a shot plus a reload, for example 0.2 + 0.6 = 0.8 s for the worm.
        EXPECT_NEAR(starts[2] - starts[1], w.shootDuration + w.reloadDuration, slack) << w.owner;
    }
}

TEST(ShooterTest, OneHealthFallsAtTheSixthHitOfPointTwoAndTheFourthOfAQuarter) {
    // In doubles, 1 minus five hits of 0.2 leaves about 1e-16, so a sixth hit is needed, while
    // four hits of 0.25 subtract exactly to 0.
    for (const auto& [damage, hits] : {std::pair{0.2, 6}, std::pair{0.25, 4}}) {
        RecordingWorldEffects effects;
        Shooter shooter(damage, 0.2, 0.1, 0.5, 3.0, Sfx::minion_fire);
        Actor target = actorAt(1, 0, true);
        std::vector<Actor*> candidates = {&target};
        shooter.scan(candidates);
        int landed = 0;
        double firstStart = -1;
        double death = -1;
        // The loop stops at the tick of death, so the shot counts and times refer to that death.
        for (int tick = 1; tick <= 10000 && target.isAlive(); ++tick) {
            const double hp = target.hp;
            const std::size_t sounds = effects.sounds().size();
            shooter.update(0, 0, kTick, effects);
            if (firstStart < 0 && effects.sounds().size() > sounds) firstStart = tick * kTick;
            if (target.hp < hp) ++landed;
            if (!target.isAlive()) death = tick * kTick;
        }
        EXPECT_EQ(landed, hits) << damage;
        EXPECT_EQ(shooter.target, nullptr) << "a landing shot drops the target it killed";
        if (damage == 0.2) {
            // The first landing comes 0.2 s after firstStart and each later one 0.3 s after the
            // last, so the sixth lands at 0.2 + 5 × 0.3 = 1.7 s; the slack absorbs the tick
            // rounding of every cycle.
            EXPECT_NEAR(death - firstStart, 1.7, 12 * kTick) << "five cycles of 0.3 s and a shot";
        }
    }
}

TEST(ShooterTest, ShotsStartOnlyWithinRangeButLandWhereverTheTargetWent) {
    RecordingWorldEffects effects;
    Shooter shooter(0.2, 0.2, 0.1, 0.5, 3.0, Sfx::minion_fire);
    // At 3 away the squared distance is 9, equal to rangeSquared, so the in-range test is strict.
    Actor edge = actorAt(3, 0);  // exactly at the range
    std::vector<Actor*> candidates = {&edge};
    shooter.scan(candidates);
    for (int frame = 0; frame < 60; ++frame) shooter.update(0, 0, kShotFrame, effects);
    EXPECT_EQ(effects.count(Sfx::minion_fire), 0) << "at the range is out of range";
    EXPECT_FALSE(shooter.targetInRange());

    edge.x = 2.9;
    // At 2.9 the squared distance is 8.41, below 9, and the reload is long over, so one frame
    // starts the shot.
    shooter.update(0, 0, kShotFrame, effects);
    ASSERT_EQ(effects.count(Sfx::minion_fire), 1);
    edge.x = 50;  // flees during the shot
    for (int frame = 0; frame < 13; ++frame) shooter.update(0, 0, kShotFrame, effects);
    EXPECT_DOUBLE_EQ(edge.hp, 0.8) << "the shot lands all the same";
    EXPECT_EQ(effects.ofKind(RecordingWorldEffects::Kind::explode).size(), 1u);
}

TEST(ShooterTest, NoTargetNoReload) {
    RecordingWorldEffects effects;
    Shooter shooter(0.2, 0.2, 0.1, 0.5, 3.0, Sfx::minion_fire);
    for (int frame = 0; frame < 60; ++frame) shooter.update(0, 0, kShotFrame, effects);
    // With no target the reload is never counted down, so it stays at its full 0.1 s.
    EXPECT_DOUBLE_EQ(shooter.shootCooldown, 0.1);
    EXPECT_LT(shooter.scanCooldown, 0) << "the scan timer runs on regardless";
}

// A scan takes the nearest living candidate, 4 cells squared nearer when unarmed, the first of
// equals, and none when nobody lives; there is no range test.
TEST(ShooterTest, ScanChoices) {
    struct Case {
        const char* what;
        std::vector<Actor> candidates;
        int chosen;  // index, -1 for none
    };
    const Case cases[] = {
        {"unarmed 2.1 away beats armed 1.2 away", {actorAt(1.2, 0, true), actorAt(2.1, 0, false)}, 1},
        {"armed 1.0 beats armed 1.5", {actorAt(1.5, 0, true), actorAt(1.0, 0, true)}, 1},
        {"equal scores: the first", {actorAt(0, 2, true), actorAt(2, 0, true)}, 0},
        {"far beyond any range", {actorAt(1000, 0, true)}, 0},
        {"nobody", {}, -1},
    };
    for (const Case& c : cases) {
        Shooter shooter(0.2, 0.2, 0.1, 0.5, 3.0, Sfx::minion_fire);
        std::vector<Actor> actors = c.candidates;
        std::vector<Actor*> candidates;
        for (Actor& actor : actors) candidates.push_back(&actor);
        // Any earlier value is overwritten: every scan, even one that finds nobody, sets the scan
        // timer back to scanDelay.
        shooter.scanCooldown = -1;
        shooter.scan(candidates);
        EXPECT_EQ(shooter.target, c.chosen < 0 ? nullptr : candidates[static_cast<std::size_t>(c.chosen)]) << c.what;
        EXPECT_DOUBLE_EQ(shooter.scanCooldown, 0.5) << c.what;
    }
    // A fresh weapon here keeps the scan timer from the table cases out of this check.
    Shooter shooter(0.2, 0.2, 0.1, 0.5, 3.0, Sfx::minion_fire);
    Actor dead = actorAt(1, 0);
    dead.hp = 0;
    Actor living = actorAt(2, 0);
    std::vector<Actor*> candidates = {&dead};
    shooter.scan(candidates);
    EXPECT_EQ(shooter.target, nullptr) << "only the dead: none";
    candidates.push_back(&living);
    shooter.scan(candidates);
    EXPECT_EQ(shooter.target, &living) << "the dead are skipped";
}

// A target killed by someone else stays the target until the next scan or until a shot at it
// lands: a shot may start at it (sound, no beam) and, landing, hits it again and drops it.
TEST(ShooterTest, ADeadTargetIsKeptUntilTheNextScanOrALandingShot) {
    RecordingWorldEffects effects;
    Shooter shooter(0.2, 0.2, 0.1, 0.5, 3.0, Sfx::minion_fire);
    Actor target = actorAt(1, 0, true);
    std::vector<Actor*> candidates = {&target};
    shooter.scan(candidates);
    target.hp = 0;  // killed elsewhere
    // The reload is 0.1 s, so the shot should start well within the 150 ticks; the loop stops at
    // the first sound.
    for (int tick = 0; tick < 150 && effects.count(Sfx::minion_fire) == 0; ++tick) {
        shooter.update(0, 0, kTick, effects);
    }
    ASSERT_EQ(effects.count(Sfx::minion_fire), 1) << "a shot starts at the dead target";
    EXPECT_EQ(shooter.target, &target);
    EXPECT_FALSE(shooter.shooting()) << "no beam for a dead target";
    // Clearing the flag lets the check below see that the landing shot hits the dead target once
    // more.
    target.wasDamaged = 0;
    // 250 ms is longer than the 0.2 s shot, so the shot has landed by the end.
    for (int tick = 0; tick < 250; ++tick) shooter.update(0, 0, kTick, effects);
    EXPECT_EQ(target.hp, 0.0);
    EXPECT_EQ(target.wasDamaged, 1.0) << "hit again";
    EXPECT_EQ(effects.ofKind(RecordingWorldEffects::Kind::explode).size(), 1u);
    EXPECT_EQ(shooter.target, nullptr);

    shooter.scan(candidates);
    EXPECT_EQ(shooter.target, nullptr) << "a scan never takes the dead";
}

TEST(ShooterTest, ResetDropsTargetAndShotAndRestartsTheReloadButNotTheScanTimer) {
    RecordingWorldEffects effects;
    Shooter shooter(0.2, 0.2, 0.1, 0.5, 3.0, Sfx::minion_fire);
    Actor target = actorAt(1, 0, true);
    std::vector<Actor*> candidates = {&target};
    shooter.scan(candidates);
    // Eight frames are about 0.133 s: past the 0.1 s reload, inside the 0.2 s shot.
    for (int frame = 0; frame < 8; ++frame) shooter.update(0, 0, kShotFrame, effects);
    ASSERT_TRUE(shooter.shooting());
    shooter.scanCooldown = 0.25;
    shooter.reset();
    EXPECT_EQ(shooter.target, nullptr);
    EXPECT_FALSE(shooter.shooting());
    EXPECT_DOUBLE_EQ(shooter.shootCooldown, 0.1);
    EXPECT_DOUBLE_EQ(shooter.scanCooldown, 0.25);
}

TEST(ShooterTest, ANewWeaponIsOutOfRangeUntilItsFirstUpdateWithATarget) {
    Shooter shooter(0.2, 0.2, 0.1, 0.5, 3.0, Sfx::minion_fire);
    // The distance starts above rangeSquared (10 against 9), so until an update with a target
    // measures it, the weapon counts as out of range.
    EXPECT_DOUBLE_EQ(shooter.distanceSquared, 10.0);
    EXPECT_DOUBLE_EQ(shooter.rangeSquared, 9.0);
    EXPECT_FALSE(shooter.readyToShoot());
    EXPECT_FALSE(shooter.readyToScan());
}

}  // namespace
}  // namespace bh

/*
 * Builds a flying enemy with a drawn speed and a shooter made in the world arena; every frame it
 * runs the shooter, steers towards the shooter's target and moves. Each steering step adds a pull
 * towards the target and then rescales the velocity to _speed. Effects go through the joined
 * station, or through the null effects before any join. archive writes the velocity as a nested
 * record and the shooter by reference.
 */
#include "world/actors/Enemy.h"

#include <cmath>
#include <vector>

#include "core/NullWorldEffects.h"
#include "core/WorldArena.h"
#include "core/WorldRandom.h"
#include "save/Archive.h"
#include "world/actors/Minion.h"
#include "world/actors/Shooter.h"
#include "world/grid/Station.h"

namespace bh {

namespace {

constexpr double kFlashFade = 5.0;  // of the hit flash, per second

void archiveVelocity(Archive& a, pf::Point& velocity) {
    a.field("x", velocity.x);
    a.field("y", velocity.y);
}

}  // namespace

Enemy::Enemy(EnemyType kind, double startX, double startY, double speed, double speedVariance, double altitude,
             double damage, double shootDuration, double reloadDuration, double range, double scanDelay)
    : type(kind) {
    x = startX;
    y = startY;
    z = altitude;
    age = 0;
    pf::Random& random = WorldRandom::simulation();
    // For example, a speed of 2, a variance of 0.5 and a draw of 0.75 give 2 + 0.5·0.5 = 2.25.
    _speed = speed + (2 * random.next() - 1) * speedVariance;
    shooter = WorldArena::make<Shooter>(damage, shootDuration, reloadDuration, scanDelay, range, Sfx::flyer_fire);
    velocity.x = random.next();
    velocity.y = random.next();
    rescaleVelocity();
    armed = true;
}

Enemy::Enemy(Blank blank, EnemyType kind) : Actor(blank), type(kind) {}

WorldEffects& Enemy::effects() const {
    return station_ != nullptr ? station_->effects() : NullWorldEffects::instance();
}

void Enemy::rescaleVelocity() {
    const double length = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    if (length <= 0) return;
    velocity.x *= _speed / length;
    velocity.y *= _speed / length;
}

void Enemy::update(double dt) {
    age += dt;
    if (shooter != nullptr) {
        shooter->update(x, y, dt, effects());
        if (const Actor* target = shooter->target) {
            // The pull grows with the offset: 3 cells east of the target with dt 0.1, the x
            // velocity loses 0.3 before it is rescaled.
            velocity.x -= dt * (x - target->x);
            velocity.y -= dt * (y - target->y);
            rescaleVelocity();
        }
    }
    x += velocity.x * dt;
    y += velocity.y * dt;
    wasDamaged -= kFlashFade * dt;
}

void Enemy::scan(Station& station) {
    if (shooter == nullptr || !shooter->readyToScan()) return;
    // The minions are copied into a list of Actor pointers, the type the shooter's scan takes.
    const std::vector<Actor*> candidates(station.minions.begin(), station.minions.end());
    shooter->scan(candidates);
}

void Enemy::archive(Archive& a) {
    Actor::archive(a);
    a.enumField("type", type, kEnemyTypeCount, type);
    a.record("velocity", velocity, archiveVelocity);
    a.ref("shooter", shooter);
    a.field("instantShot", instantShot);
    a.field("speed", _speed);
    if (a.loading() && type == EnemyType::none) throw LoadError("a saved enemy has no kind");
}

}  // namespace bh

#pragma once
// The common base of the flying enemies. An enemy flies at a fixed speed; while its weapon has a
// target it turns towards it by a correction proportional to the distance, so it homes in and then
// circles over the target. Without a target it flies straight on for ever. Every enemy starts
// towards growing x and y.
//
// The station updates it every frame, then lets it scan for a target among the minions; the kinds
// (scout, worm, pyramid) add their own motion and drawing data.

#include "core/Settings.h"
#include "platform/Geometry.h"
#include "world/actors/Actor.h"
#include "world/actors/EnemyType.h"

namespace bh {

class Shooter;
class Station;
class WorldEffects;

class Enemy : public Actor {
public:
    // Draws, in this order from the simulation source: the speed (uniform within speed ±
    // speedVariance), then the two components of the starting velocity.
    Enemy(EnemyType kind, double startX, double startY, double speed, double speedVariance, double altitude = 0,
          double damage = 0, double shootDuration = 0, double reloadDuration = 0, double range = Settings::ENEMY_RANGE,
          double scanDelay = Settings::ENEMY_SCAN_DELAY);
    Enemy(Blank blank, EnemyType kind);

    EnemyType type = EnemyType::none;
    pf::Point velocity;          // cells per second; its length is `_speed` after every turn
    Shooter* shooter = nullptr;  // none for a pyramid (and for a saved enemy without one)
    bool instantShot = false;    // never set by the game; the drawer then shows the shot at its start
    double _speed = 0;           // cells per second

    // One frame, dt in seconds of game time: ages, runs the weapon from where it stands, turns
    // towards the weapon's target, moves, and lets the hit flash fade (below 0, until the next hit).
    virtual void update(double dt);
    // When the weapon is ready: the nearest living minion (unarmed ones first) becomes its target.
    virtual void scan(Station& station);
    // The station it flies over, where its sounds and bursts go: told when it is added, and again
    // after a load (the link is not saved).
    void joinStation(Station& station) { station_ = &station; }

    // A saved "type" of none fails the load; a missing one keeps the class's kind.
    void archive(Archive& a) override;

protected:
    // The station's effects; the null effects before the enemy joins one.
    WorldEffects& effects() const;
    // Back to the length `_speed`; a zero velocity stays zero.
    void rescaleVelocity();

private:
    Station* station_ = nullptr;  // not saved: set when it joins, and again after a load
};

}  // namespace bh

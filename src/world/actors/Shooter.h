#pragma once
// The weapon a minion or an enemy carries. It does not move: its owner tells it each frame where
// the owner stands, and from time to time hands it the candidates to aim at. It picks the nearest
// living one (unarmed ones preferred), fires timed shots at it while it is in range, damages it
// when a shot lands, and reloads. A shot starts (sound at the target), travels for shootDuration
// while the beam is drawn, and lands (damage, burst at the target).

#include <vector>

#include "core/Sfx.h"
#include "save/Serializable.h"

namespace bh {

class Actor;
class WorldEffects;

class Shooter : public Serializable {
public:
    static constexpr const char* kClassPath = "com.kelpardine.games.quadrevault.actors.Shooter";
    static constexpr double kNoCandidateScore = 10000000.0;  // a scan takes nothing scoring this or more
    static constexpr double kUnarmedPreference = 4.0;        // cells squared taken off an unarmed candidate

    Shooter(double damage, double shootDuration, double reloadDuration, double scanDelay, double range, Sfx sfx);
    explicit Shooter(Blank blank);

    Actor* target = nullptr;
    double scanCooldown = 0.0;   // until the next scan; may go below 0
    double shootCooldown = 0.0;  // shooting: until the shot lands; else until the reload is over
    double damage = 0.0;
    double shootDuration = 0.0;
    double reloadDuration = 0.0;
    double scanDelay = 0.0;
    double distanceSquared = 0.0;  // from the source to the target at the last update
    double rangeSquared = 0.0;     // fixed at construction

    bool targetInRange() const;
    double getDistanceSquared(const Actor& actor) const;
    // 0 when a shot starts, 1 when it lands; meaningful while shooting().
    double shotProgress() const;
    // A shot is under way at a living target (the renderers draw its beam).
    bool shooting() const;
    bool readyToScan() const;
    bool readyToShoot() const;

    // One frame from the owner at (x, y), dt in seconds of game time. A shot starts only while
    // `canShoot`, and only in range; a started shot lands wherever the target has gone. The sound
    // and the burst go to `effects`.
    void update(double x, double y, double dt, WorldEffects& effects, bool canShoot = true);
    // The nearest living candidate becomes the target (none when no candidate lives); there is no
    // range test here.
    void scan(const std::vector<Actor*>& candidates);
    // No target, no shot, reloading from the start; the scan timer runs on.
    void reset();

    Sfx sfx() const { return _sfx; }
    double sourceX() const { return _sourceX; }
    double sourceY() const { return _sourceY; }

    std::string_view classPath() const override { return kClassPath; }
    void archive(Archive& a) override;

private:
    void startShooting(WorldEffects& effects);
    void endShooting(WorldEffects& effects);

    bool _shooting = false;
    double _sourceX = 0.0;
    double _sourceY = 0.0;
    Sfx _sfx = Sfx::minion_fire;
};

}  // namespace bh

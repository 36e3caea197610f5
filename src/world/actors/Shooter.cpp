/*
 * Runs a weapon from its owner's per-frame update calls: the owner's position becomes the shot
 * source and the target's distance is refreshed. One cooldown alternates between a shot in flight
 * (shootDuration) and the reload (reloadDuration). scan chooses the target, startShooting and
 * endShooting begin and land a shot, and archive saves every field and rejects a weapon with no
 * sound or a shot that takes no time.
 */
#include "world/actors/Shooter.h"

#include "core/WorldEffects.h"
#include "save/Archive.h"
#include "world/actors/Actor.h"

namespace bh {

// distanceSquared starts one above rangeSquared, so targetInRange is false until an update
// measures the target; range 5 gives 26 against 25. shootCooldown starts at a full reload, so the
// first shot waits that long.
Shooter::Shooter(double shotDamage, double shotDuration, double reload, double scanEvery, double range, Sfx sound)
    : scanCooldown(scanEvery),
      shootCooldown(reload),
      damage(shotDamage),
      shootDuration(shotDuration),
      reloadDuration(reload),
      scanDelay(scanEvery),
      distanceSquared(range * range + 1.0),
      rangeSquared(range * range),
      _sfx(sound) {
    serializecomplex = true;
}

Shooter::Shooter(Blank blank) : Serializable(blank) {}

// Uses the distance stored by the last update, not where the target stands now.
bool Shooter::targetInRange() const { return target != nullptr && rangeSquared > distanceSquared; }

double Shooter::getDistanceSquared(const Actor& actor) const {
    const double dx = _sourceX - actor.x;
    const double dy = _sourceY - actor.y;
    return dx * dx + dy * dy;
}

// During a shot shootCooldown counts down from shootDuration: with duration 0.5 and 0.2 left,
// progress is 0.6.
double Shooter::shotProgress() const { return 1.0 - shootCooldown / shootDuration; }

bool Shooter::shooting() const { return _shooting && target != nullptr && target->isAlive(); }

bool Shooter::readyToScan() const { return !_shooting && scanCooldown <= 0.0; }

bool Shooter::readyToShoot() const { return targetInRange() && shootCooldown <= 0.0; }

void Shooter::update(double x, double y, double dt, WorldEffects& effects, bool canShoot) {
    _sourceX = x;
    _sourceY = y;
    if (target != nullptr) {
        const double dx = x - target->x;
        const double dy = y - target->y;
        distanceSquared = dx * dx + dy * dy;
        // The reload runs only while there is a target.
        shootCooldown -= dt;
        // A cooldown left below 0 while out of range or barred lets a shot start on the first
        // frame that allows it; zero damage never starts one.
        if (shootCooldown <= 0.0 && damage > 0.0) {
            if (_shooting) {
                endShooting(effects);
            } else if (rangeSquared > distanceSquared && canShoot) {
                startShooting(effects);
            }
        }
    }
    scanCooldown -= dt;
}

void Shooter::startShooting(WorldEffects& effects) {
    shootCooldown = shootDuration;
    _shooting = true;
    effects.playSoundAt(_sfx, target->x, target->y);
}

void Shooter::endShooting(WorldEffects& effects) {
    // The target may have died meanwhile: it still takes the hit and shows the burst.
    target->takeDamage(damage);
    shootCooldown = reloadDuration;
    _shooting = false;
    effects.explode(ParticleType::explosion, target->x, target->y, target->z);
    if (!target->isAlive()) target = nullptr;
}

void Shooter::scan(const std::vector<Actor*>& candidates) {
    double best = kNoCandidateScore;
    Actor* choice = nullptr;
    for (Actor* candidate : candidates) {
        if (!candidate->isAlive()) continue;
        // Score is distance squared from the last source, minus 4 when unarmed: an armed candidate
        // at 9 loses to an unarmed one at 12, scored 8. The strict < keeps the first of equal
        // scores.
        double score = getDistanceSquared(*candidate);
        if (!candidate->armed) score -= kUnarmedPreference;
        if (score < best) {
            best = score;
            choice = candidate;
        }
    }
    // The timer restarts and the old target is replaced even when nothing was chosen.
    scanCooldown = scanDelay;
    target = choice;
}

void Shooter::reset() {
    _shooting = false;
    shootCooldown = reloadDuration;
    target = nullptr;
}

void Shooter::archive(Archive& a) {
    a.ref("target", target);
    a.field("scanCooldown", scanCooldown);
    a.field("shootCooldown", shootCooldown);
    a.field("damage", damage);
    a.field("shootDuration", shootDuration);
    a.field("reloadDuration", reloadDuration);
    a.field("scanDelay", scanDelay);
    a.field("shooting", _shooting);
    a.field("sourceX", _sourceX);
    a.field("sourceY", _sourceY);
    a.field("distanceSquared", distanceSquared);
    a.field("rangeSquared", rangeSquared);
    a.enumField("sfx", _sfx, kSfxCount, Sfx::minion_fire);
    if (!a.loading()) return;
    if (static_cast<int>(_sfx) < 0) throw LoadError("a saved weapon has no sound");
    // A shot's progress is divided by its duration.
    if (!(shootDuration > 0.0)) throw LoadError("a saved weapon's shot takes no time");
}

}  // namespace bh

#include "world/actors/EnemyScout.h"

#include <cmath>

#include "core/WorldEffects.h"
#include "core/WorldRandom.h"
#include "save/Archive.h"
#include "world/actors/Shooter.h"

namespace bh {

EnemyScout::EnemyScout(double startX, double startY)
    : Enemy(EnemyType::scout, startX, startY, Settings::ENEMY_SCOUT_MOVE_SPEED,
            Settings::ENEMY_SCOUT_MOVE_SPEED_VARIANCE, Settings::ENEMY_SCOUT_ALTITUDE, Settings::ENEMY_SCOUT_DAMAGE,
            Settings::ENEMY_SCOUT_SHOOT_DURATION, Settings::ENEMY_SCOUT_RELOAD_DURATION, kReach) {
    // Out of step with the other scout.
    age += WorldRandom::simulation().next() * kPingFrames;
    frame = 0;
}

EnemyScout::EnemyScout(Blank blank) : Enemy(blank, EnemyType::scout) {}

int EnemyScout::get_pingFrame() const { return frame < kPingDrawnFrames ? static_cast<int>(frame) : 0; }

void EnemyScout::update(double dt) {
    Enemy::update(dt);
    z = Settings::ENEMY_SCOUT_ALTITUDE * (1 + kBobDepth * std::sin(kBobSpeed * age));
    const bool minionNear = shooter != nullptr && shooter->targetInRange();
    frame = minionNear || frame > 0 ? std::fmod(frame + kPingFrameRate * dt, kPingFrames) : 0;
    if (frame < 1) queuedSound = true;
    if (frame > 1 && queuedSound) {
        effects().playSoundAt(Sfx::scout_ping, x, y);
        queuedSound = false;
    }
}

void EnemyScout::archive(Archive& a) {
    Enemy::archive(a);
    // Written for the record; a loaded scout starts its ping cycle at 0 with no sound due (the
    // save-load-save checks know these two values, see SimHarness::withoutUnreadValues).
    if (a.saving()) {
        a.field("frame", frame);
        a.field("queuedSound", queuedSound);
    } else {
        frame = 0;
        queuedSound = false;
    }
}

}  // namespace bh

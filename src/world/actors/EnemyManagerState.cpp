/*
 * Builds the wave schedule's starting state and reads or writes its four fields through an
 * Archive, failing a load whose wave or countdown lies outside the allowed range.
 */
#include "world/actors/EnemyManagerState.h"

#include <string>

#include "save/Archive.h"
#include "world/actors/EnemyManager.h"

namespace bh {

// The first countdown comes from the manager's rule for wave -1, so the two cannot disagree.
EnemyManagerState::EnemyManagerState() : cooldown(EnemyManager::calculateCooldown(-1)) {}

void EnemyManagerState::archive(Archive& a) {
    a.field("wave", wave);
    a.field("cooldown", cooldown);
    a.field("enabled", enabled);
    a.field("warned", warned);
    if (a.loading() && (wave < -1 || wave > kMaxSavedWave)) {
        throw LoadError("the saved wave " + std::to_string(wave) + " is out of range");
    }
    if (a.loading() && cooldown > kMaxSavedCooldown)
        throw LoadError("the saved countdown to the next wave is out of range");
}

}  // namespace bh

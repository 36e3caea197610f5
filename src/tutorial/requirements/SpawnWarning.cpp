/*
 * Holds once the cooldown falls below SPAWN_WARNING_TIME minus two seconds; with a 20-second
 * warning, that is below 18.
 */
#include "tutorial/requirements/SpawnWarning.h"

#include "core/Settings.h"
#include "world/actors/EnemyManager.h"

namespace bh {

bool SpawnWarning::test() const {
    return context().enemies->get_cooldown() - Settings::SPAWN_WARNING_TIME + kAfterWarning < 0;
}

}  // namespace bh

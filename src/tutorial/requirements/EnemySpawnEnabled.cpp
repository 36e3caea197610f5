/*
 * Asks the enemy manager whether wave spawning is enabled, nothing more.
 */
#include "tutorial/requirements/EnemySpawnEnabled.h"

#include "world/actors/EnemyManager.h"

namespace bh {

bool EnemySpawnEnabled::test() const { return context().enemies->get_enabled(); }

}  // namespace bh

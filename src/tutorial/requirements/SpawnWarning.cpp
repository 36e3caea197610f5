#include "tutorial/requirements/SpawnWarning.h"

#include "actors/EnemyManager.h"
#include "core/Settings.h"

namespace bh {

bool SpawnWarning::test() const {
    return context().enemies->get_cooldown() - Settings::SPAWN_WARNING_TIME + kAfterWarning < 0;
}

}  // namespace bh

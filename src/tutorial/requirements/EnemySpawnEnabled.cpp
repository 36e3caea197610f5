#include "tutorial/requirements/EnemySpawnEnabled.h"

#include "actors/EnemyManager.h"

namespace bh {

bool EnemySpawnEnabled::test() const { return context().enemies->get_enabled(); }

}  // namespace bh

/*
 * Counts the station's enemies and compares inclusively: at most _count with _below, else at
 * least.
 */
#include "tutorial/requirements/EnemyCount.h"

#include "world/grid/Station.h"

namespace bh {

bool EnemyCount::test() const {
    const auto enemies = static_cast<int>(station().enemies.size());
    return _below ? enemies <= _count : enemies >= _count;
}

}  // namespace bh

/*
 * Compares the station's minion count with _count inclusively: at most with _below, else at least.
 */
#include "tutorial/requirements/MinionCount.h"

#include "world/grid/Station.h"

namespace bh {

bool MinionCount::test() const {
    const auto minions = static_cast<int>(station().minions.size());
    return _below ? minions <= _count : minions >= _count;
}

}  // namespace bh

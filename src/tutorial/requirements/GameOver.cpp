/*
 * Holds as soon as the station reports that it is not alive.
 */
#include "tutorial/requirements/GameOver.h"

#include "world/grid/Station.h"

namespace bh {

bool GameOver::test() const { return !station().alive(); }

}  // namespace bh
